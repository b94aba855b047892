/*
 * Holds the one table of diagnostic codes, severities and message templates, and turns an id plus
 * arguments into a Diagnostic. Make finds the id's row by its enum value, copies the code and
 * severity, and fills the template through Format. Format puts each "{n}" argument through
 * AppendQuoted, which cuts long words at a UTF-8 boundary, and AppendVisible, which escapes
 * control bytes. Several ids share one code with different severities, as SlashLine and
 * SlashLineRuns both give "slash-comment", so a code alone does not tell which message was meant.
 */
#include "language/DiagnosticCatalog.h"

#include <array>

namespace rms {
namespace {

    using enum DiagnosticId;
    // One-letter aliases keep each row of the table short enough to read at a glance.
    constexpr Severity E = Severity::Error;
    constexpr Severity W = Severity::Warning;
    constexpr Severity N = Severity::Note;

    // In the order of the enum; Text() relies on it and a test checks it.
    constexpr std::array<DiagnosticText, 65> kTexts = {{
        {UnclosedComment, "unclosed-comment", E, "This comment is never closed, so the rest of the script is ignored"},
        {GluedCommentMark, "glued-comment-mark", W,
         "'{0}' is one word to the game, not a comment mark: put a space between the mark and the text"},
        {GluedSectionHeader, "glued-comment-mark", E,
         "'{0}' is one word to the game, so it never reads the header {1}: what follows stays in the section "
         "before"},
        {StrayCommentClose, "stray-comment-close", W, "'*/' closes no comment; the game reads it as an ordinary word"},
        {SlashLine, "slash-comment", W,
         "'//' does not start a comment: the game reads the words after it; use /* ... */"},
        {SlashLineRuns, "slash-comment", E,
         "'//' does not start a comment: the game runs the command after it on this line; use /* ... */"},
        {UnknownName, "unknown-name", E,
         "Unknown name '{0}': the game skips it, or uses the last valid name in its place"},
        {UnknownNameSuggestion, "unknown-name", E, "Unknown name '{0}'; did you mean '{1}'?"},
        {UnlistedEffectName, "unknown-name", W,
         "'{0}' is in no published list; played scripts use such names in effects, so the game may know it"},
        {MaybeIncludedName, "maybe-included-name", N, "'{0}' is not a known name; it may come from the included file"},
        {WrongCase, "wrong-case", E, "'{0}' is written in the wrong case: the game only knows '{1}'"},
        {MisplacedName, "misplaced-name", E, "'{0}' is {1}, not a command or attribute, so it cannot start a statement"},
        {StrayValue, "stray-value", W, "'{0}' stands where a command or attribute is expected; the game ignores it"},
        {StrayPunctuation, "stray-punctuation", W, "'{0}' holds no name or number; the game ignores it"},
        {AliasInBlock, "alias-in-block", W,
         "'{0}' is a #const with the token id of '{1}', so here the game may read it as that command; it does "
         "nothing useful inside this block"},
        {CommandInBlock, "command-in-block", E,
         "'{0}' stands inside the { } block of '{1}': a command cannot stand in a block; remove it, or close the "
         "block before it"},
        {WordBeforeBlock, "stray-value", W, "'{0}' stands between '{1}' and its block; the game ignores it"},
        {NoSection, "command-before-section", E, "'{0}' stands before any section; it belongs in {1}"},
        {PlayerSetupBeforeSection, "command-before-section", W,
         "'{0}' stands before any section; it belongs in {1}, though played scripts show the game running it here"},
        {WrongSection, "wrong-section", E, "'{0}' belongs in {1}, not in {2}"},
        {PlayerSetupElsewhere, "wrong-section", W,
         "'{0}' belongs in {1}, not in {2}, though played scripts show the game running it there"},
        {AttributeOutsideBlock, "attribute-outside-block", E,
         "'{0}' is an attribute: it must stand inside the { } block of a command"},
        {AttributeNotForCommand, "attribute-not-for-command", W,
         "'{0}' is not listed for '{1}'; the game probably ignores it there"},
        {MissingArgument, "missing-argument", E, "'{0}' is missing an argument: it takes '{1}'"},
        {NumberForConstant, "number-for-constant", E, "'{0}' needs a {1} name here, not a bare number"},
        {NumberForOtherConstant, "number-for-constant", W,
         "'{0}' stands for a {1} name here; a bare number there is undocumented"},
        {NotANumber, "not-a-number", E, "'{0}' is not a number"},
        {NotAWholeNumber, "not-a-whole-number", W,
         "'{0}' is read as {1}: this argument takes whole numbers, and the game reads a number only up to its first "
         "non-digit"},
        {UnclosedParenthesis, "unclosed-parenthesis", E, "The expression '{0}' never closes its parenthesis"},
        {GluedOperator, "bad-expression", E,
         "'{0}': an operator must stand apart from its operands, as in '(A + B)'; glued, the game reads one unknown "
         "word"},
        {NestedParentheses, "bad-expression", E, "'{0}': parentheses do not nest in an expression"},
        {RndInExpression, "bad-expression", E, "'{0}': rnd(...) cannot stand inside an expression; #const it first"},
        {MissingOperand, "bad-expression", E,
         "'{0}' lacks an operand: write '(A + B)', the parentheses glued to the operands"},
        {MissingOperator, "bad-expression", E, "'{0}' lacks an operator between two operands"},
        {SplitRnd, "split-rnd", E, "'{0}' has spaces inside: the game reads rnd(...) only as one word"},
        {BadRnd, "bad-rnd", W, "'{0}' has its first number above its second; what the game draws then is undocumented"},
        {DefineWithoutValue, "define-without-value", W, "'{0}' is made by #define and has no value; use #const for a number"},
        {MissingBlock, "missing-block", E, "'{0}' needs a { } block after it"},
        {UnclosedBlock, "unclosed-block", E, "This '{' is never closed with '}'"},
        {StrayOpenBrace, "stray-open-brace", E, "This '{' does not follow a command that takes a block"},
        {StrayCloseBrace, "stray-close-brace", E, "This '}' has no matching '{'"},
        {UnmatchedConditional, "unmatched-conditional", E, "'{0}' has no matching 'if'"},
        {UnclosedIf, "unclosed-if", E, "This 'if' is never closed with 'endif'"},
        {ChanceOutsideRandom, "chance-outside-random", E, "'percent_chance' stands outside a start_random block"},
        {UnmatchedEndRandom, "unmatched-end-random", E, "'end_random' has no matching 'start_random'"},
        {UnclosedRandom, "unclosed-random", E, "This 'start_random' is never closed with 'end_random'"},
        {ChanceCut, "chances-over-100", W,
         "The chances before this branch add up to {0}%: past 99 they are cut, so it gets {1}% instead of {2}%"},
        {ChanceNeverChosen, "chances-over-100", W,
         "The chances before this branch already add up to {0}%, so it is never chosen"},
        {ChancesUnder99, "chances-under-100", N, "The chances add up to {0}%, less than 99: sometimes no branch runs"},
        {NestedRandom, "nested-random", W, "Random blocks inside random blocks do not work in the {0} edition"},
        {UndefinedLabel, "undefined-label", W, "'{0}' is tested here but never defined, so the test is always false"},
        {UndefinedLabelWithInclude, "undefined-label", N, "'{0}' is never defined here; the included file may define it"},
        {ConstRedefined, "const-redefined", W,
         "'{0}' is already {1} on this path: the game ignores this #const and keeps {1}, not {2}"},
        {TooNew, "newer-than-edition", W, "'{0}' came with the {1} edition and does not exist in {2}"},
        {Removed, "removed-in-edition", W, "'{0}' was removed in the {1} edition"},
        {IncludeInCustomMap, "include-in-custom-map", E,
         "'{0}' works only in the game's built-in maps in the {1} edition, not in custom maps"},
        {IncludeUndocumented, "include-in-custom-map", W, "'{0}' in a custom map is undocumented in the {1} edition"},
        {NoEffect, "no-effect", W, "'{0}' is known to the game but has no effect"},
        {OutOfRange, "out-of-range", W, "{0} is outside the documented range {1} to {2} of '{3}'"},
        {CrashValue, "crash-value", E, "'{0} {1}' is documented to crash the game"},
        {CrashValueBefore, "crash-value", W, "'{0} {1}' crashes the game in editions before current"},
        {OffMapCrash, "crash-value", E,
         "'land_position' {0} lies off the map in a land assigned to a player, which crashes the game"},
        {OffMapMayCrash, "off-map-position", W,
         "'land_position' {0} lies off the map; the game crashes if a connection must reach this land"},
        {CliffLengthCrash, "crash-value", E,
         "max_length_of_cliff {0} is below min_length_of_cliff {1}, which is documented to crash the game"},
        {UnknownEditionComment, "unknown-edition", W,
         "'{0}' names no edition: use classic, remaster, patch or current; the chosen edition applies"},
    }};

    // A word quoted in a message is cut short when long (a script may be one
    // word of many megabytes), at a UTF-8 character boundary.
    constexpr std::size_t kLongestQuoted = 64;

    // Control bytes (a word may hold any byte but white space) are shown
    // visibly: NUL as \0, the others as \xNN.
    void AppendVisible(std::string &out, std::string_view text)
    {
        // Indexed by a nibble: the high four bits of a byte pick the first hex digit, the low four
        // the second.
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            // NUL gets the shorter \0 form instead of \x00.
            if (byte == 0) {
                out += "\\0";
            } else if (byte < 0x20 || byte == 0x7F) {
                // A control byte becomes four characters; for example, byte 0x1B is written as
                // \x1B.
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else {
                // Printable ASCII and every byte from 0x80 up are copied unchanged, so multi-byte
                // UTF-8 characters stay whole and readable.
                out += c;
            }
        }
    }

    // The limit counts bytes of the word, not of the output: escaping can make the quoted part up
    // to four times longer than 64 bytes.
    void AppendQuoted(std::string &out, std::string_view text)
    {
        if (text.size() <= kLongestQuoted) {
            AppendVisible(out, text);
            return;
        }
        // text[cut] is in range here because the word is longer than kLongestQuoted.
        std::size_t cut = kLongestQuoted;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls just before a
        // character's lead byte. With a three-byte character at bytes 62 to 64, text[64] and
        // text[63] are continuation bytes, the loop stops at 62, and 62 bytes are kept.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        AppendVisible(out, text.substr(0, cut));
        // The ellipsis shows the reader that the word was cut.
        out += "...";
    }

    // Replaces each "{n}", n being a single digit, with the n-th argument quoted, and copies every
    // other byte as it is. The reserve only guesses room for the arguments; the string grows past
    // it as needed.
    std::string Format(std::string_view format, std::initializer_list<std::string_view> args)
    {
        std::string out;
        out.reserve(format.size() + 32);
        for (std::size_t i = 0; i < format.size(); ++i) {
            // The digit test lets literal braces through. In "This '{' is never closed", the byte
            // two after '{' is a space, so the '{' is copied; the "{ }" in the block messages
            // passes the same way.
            if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0'
                && format[i + 1] <= '9') {
                const auto index = static_cast<std::size_t>(format[i + 1] - '0');
                // A placeholder with no matching argument is dropped. Make with too few arguments
                // therefore gives a message with a gap, not a failure.
                if (index < args.size())
                    AppendQuoted(out, args.begin()[index]);
                // Skips the digit and the '}'; the loop's ++i then moves past the placeholder.
                i += 2;
                continue;
            }
            out += format[i];
        }
        return out;
    }

}  // namespace

// All rows, in enum order, as one span over the static table.
std::span<const DiagnosticText> DiagnosticCatalog::All()
{
    return kTexts;
}

const DiagnosticText &DiagnosticCatalog::Text(DiagnosticId id)
{
    // Direct indexing by the id's value is why kTexts must list its rows in enum order; a row out
    // of place would give another id's code and message.
    return kTexts[static_cast<std::size_t>(id)];
}

// The fixes and related locations are left empty for the caller to fill.
Diagnostic DiagnosticCatalog::Make(DiagnosticId id, std::uint32_t begin, std::uint32_t end,
                                   std::initializer_list<std::string_view> args)
{
    const DiagnosticText &text = Text(id);
    Diagnostic d;
    // code views a string literal held in kTexts, so it stays valid after Make returns.
    d.code = text.code;
    d.severity = text.severity;
    d.begin = begin;
    d.end = end;
    // Every argument goes through the same quoting and escaping, numbers included, so callers pass
    // numbers already turned into text.
    d.message = Format(text.format, args);
    return d;
}

}  // namespace rms
