/*
 * Renders one file's diagnostics into a string the caller owns: for people with the source line,
 * as one gcc-style line each, or as JSON objects. Render promotes and filters each diagnostic by
 * the warnings-as-errors and quiet settings, counts what is kept, and writes it in the chosen
 * format; with the report format it only counts. Text output adds the source line, cut to a window
 * around the range's start, a caret with tildes under the range, and each fix's title. Script text
 * goes through AppendScript, file names through AppendSafe and JSON values through JsonString,
 * each turning control bytes into printable text.
 */
#include "tools/DiagnosticPrinter.h"

#include "base/AnsiCharacters.h"
#include "language/LineIndex.h"

#include <algorithm>

namespace {

// Written only through Paint, so none of these reach the output when colour is off.
constexpr std::string_view kBold = "\x1b[1m";
constexpr std::string_view kRed = "\x1b[1;31m";
constexpr std::string_view kMagenta = "\x1b[1;35m";
constexpr std::string_view kCyan = "\x1b[1;36m";
constexpr std::string_view kGreen = "\x1b[1;32m";
constexpr std::string_view kReset = "\x1b[0m";

// Around the start of a range, the most of a long line that is shown.
constexpr std::uint32_t kContextBefore = 60;
// E.g. a range at offset 500 on a line from offset 0 to 1000 shows bytes 440 to 600, with "..." at
// both ends.
constexpr std::uint32_t kContextAfter = 100;

// For file names: a tab becomes a space, other control bytes '?', and every other byte, including
// those above 127, passes unchanged.
void AppendSafe(std::string &out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte == '\t' ? ' ' : (byte < 0x20 || byte == 0x7f) ? '?'
                                                                  : c;
    }
}

// Script bytes for the terminal: each byte is a character of the 8-bit page,
// written in UTF-8 on a UTF-8 terminal and as "?" (above 127) on any other;
// control bytes show as "?". One byte, one cell.
void AppendScript(std::string &out, std::string_view text, TerminalEncoding encoding)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += byte == '\t' ? ' ' : (byte < 0x20 || byte == 0x7f) ? '?'
                                                                      : c;
            continue;
        }
        // One '?' per byte keeps the one-cell-per-byte rule that the caret's indent relies on.
        if (encoding != TerminalEncoding::Utf8) {
            out += '?';
            continue;
        }
        // Code units below 0x800 take two UTF-8 bytes and higher ones three, e.g. a character 0xE9
        // becomes 0xC3 0xA9.
        const char16_t character = AnsiCharacterOf(byte);
        if (character < 0x20 || (character >= 0x7f && character < 0xa0)) {
            out += '?';
        } else if (character < 0x800) {
            out += static_cast<char>(0xC0 | (character >> 6));
            out += static_cast<char>(0x80 | (character & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (character >> 12));
            out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (character & 0x3F));
        }
    }
}

// Length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text)
{
    // text is never empty here: JsonString calls it with at least one byte left.
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2
                                     : (b0 >> 4) == 0xE   ? 3
                                     : (b0 >> 3) == 0x1E  ? 4
                                                          : 0;
    // A two-byte lead below 0xC2 would encode a value that fits in one byte, so it is refused.
    if (length == 0 || length > text.size() || (length == 2 && b0 < 0xC2))
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    const auto b1 = static_cast<unsigned char>(length > 1 ? text[1] : 0);
    // Refuses overlong three- and four-byte forms, the surrogate range and values above U+10FFFF.
    if ((length == 3 && b0 == 0xE0 && b1 < 0xA0) || (length == 3 && b0 == 0xED && b1 >= 0xA0)
        || (length == 4 && b0 == 0xF0 && b1 < 0x90) || (length == 4 && (b0 > 0xF4 || (b0 == 0xF4 && b1 >= 0x90))))
        return 0;
    return length;
}

}  // namespace

// Render only reads these members, so one printer can serve all of main's workers.
DiagnosticPrinter::DiagnosticPrinter(OutputFormat format, bool warningsAsErrors, bool quiet, bool colour,
                                     TerminalEncoding encoding)
    : m_format(format)
    , m_warningsAsErrors(warningsAsErrors)
    , m_quiet(quiet)
    , m_colour(colour)
    , m_encoding(encoding)
{
}

// Empty when colour is off, so the text format is the same apart from escape codes.
std::string_view DiagnosticPrinter::Paint(std::string_view colour) const
{
    return m_colour ? colour : "";
}

std::string DiagnosticPrinter::JsonString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else if (byte >= 0x80) {
            const std::size_t length = Utf8Length(text.substr(i));
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            out += static_cast<char>(byte);
        }
        ++i;
    }
    return out + "\"";
}

// Appends to out rather than replacing it, and counts only the diagnostics kept.
DiagnosticCounts DiagnosticPrinter::Render(std::string_view file, std::string_view script,
                                           const std::vector<rms::Diagnostic> &diagnostics, std::string &out) const
{
    DiagnosticCounts counts;
    // Nothing is written for a file without diagnostics, which lets main skip it; the same happens
    // when quiet filters out all of them.
    if (diagnostics.empty())
        return counts;
    const rms::LineIndex lines(script);
    bool first = true;
    for (const rms::Diagnostic &d : diagnostics) {
        rms::Severity severity = d.severity;
        // Promotion comes before the quiet filter, so with both options warnings are still shown,
        // as errors.
        if (m_warningsAsErrors && severity == rms::Severity::Warning)
            severity = rms::Severity::Error;
        if (m_quiet && severity != rms::Severity::Error)
            continue;
        (severity == rms::Severity::Error     ? counts.errors
         : severity == rms::Severity::Warning ? counts.warnings
                                              : counts.notes)++;
        if (m_format == OutputFormat::Report)
            continue;  // counted only: CorpusReport shows them
        const rms::LineColumn begin = lines.Position(d.begin);
        // An end before the begin is treated as equal to it.
        const rms::LineColumn end = lines.Position(std::max(d.begin, d.end));
        const std::string_view severityName = rms::SeverityName(severity);

        if (m_format == OutputFormat::Json) {
            // first tracks this file's objects only; main writes the separators between files.
            if (!first)
                out += ",\n";
            out += "  {\"file\": " + JsonString(file);
            // Lines and columns are written 1-based; offset and length count bytes of the script.
            out += ", \"line\": " + std::to_string(begin.line + 1);
            out += ", \"column\": " + std::to_string(begin.column + 1);
            out += ", \"endLine\": " + std::to_string(end.line + 1);
            out += ", \"endColumn\": " + std::to_string(end.column + 1);
            out += ", \"offset\": " + std::to_string(d.begin);
            out += ", \"length\": " + std::to_string(d.end - d.begin);
            out += ", \"severity\": \"" + std::string(severityName) + "\"";
            out += ", \"code\": " + JsonString(d.code);
            out += ", \"message\": " + JsonString(d.message);
            out += ", \"fixes\": [";
            for (std::size_t f = 0; f < d.fixes.size(); ++f) {
                const rms::Fix &fix = d.fixes[f];
                out += f ? ", " : "";
                out += "{\"title\": " + JsonString(fix.title) + ", \"offset\": " + std::to_string(fix.begin)
                       + ", \"length\": " + std::to_string(fix.end - fix.begin)
                       + ", \"replacement\": " + JsonString(fix.replacement) + "}";
            }
            out += "]}";
            first = false;
            continue;
        }

        // Each severity gets its own colour; anything neither error nor warning is painted as a
        // note.
        const std::string_view colour = severity == rms::Severity::Error     ? kRed
                                        : severity == rms::Severity::Warning ? kMagenta
                                                                             : kCyan;
        out += Paint(kBold);
        AppendSafe(out, file);
        out += ":" + std::to_string(begin.line + 1) + ":" + std::to_string(begin.column + 1) + ": ";
        out += Paint(kReset);
        out += Paint(colour);
        out += severityName;
        out += ":";
        out += Paint(kReset);
        out += " ";
        // The message passes through AppendScript like script text, one byte per character.
        AppendScript(out, d.message, m_encoding);
        out += " [";
        out += d.code;
        out += "]\n";
        // The gcc format stops after this single line.
        if (m_format != OutputFormat::Text)
            continue;

        // The line, shortened around the range when long, and a caret under it.
        const std::uint32_t lineStart = lines.LineStart(begin.line);
        const std::uint32_t lineEnd = lines.LineEnd(begin.line);
        // The window starts up to kContextBefore bytes before the range, never before the line,
        // and runs kContextAfter bytes on, never past its end.
        const std::uint32_t shownStart = std::max(lineStart, d.begin > kContextBefore ? d.begin - kContextBefore : 0);
        const std::uint32_t shownEnd = std::min(lineEnd, std::max(d.begin, shownStart) + kContextAfter);
        const std::string number = std::to_string(begin.line + 1);
        const std::string gutter(number.size(), ' ');
        out += " " + number + " | ";
        // The shown bytes left of the range's start; their count is the caret's indent, since
        // AppendScript writes one cell per byte.
        const std::string_view before = script.substr(shownStart, std::min(d.begin, shownEnd) - shownStart);
        const std::string_view shown = script.substr(shownStart, shownEnd - shownStart);
        if (shownStart > lineStart)
            out += "...";
        AppendScript(out, shown, m_encoding);
        if (shownEnd < lineEnd)
            out += "...";
        out += "\n " + gutter + " | ";
        // Matches the "..." written before the shown text.
        if (shownStart > lineStart)
            out += "   ";
        out.append(before.size(), ' ');
        // Width is the range clipped to the window, at least 1: a 5-byte range gives "^~~~~", and
        // an empty range or one starting past the window a single caret.
        const std::uint32_t underlineEnd = std::min(std::max(d.end, d.begin), shownEnd);
        const std::size_t width =
            std::max<std::size_t>(1, underlineEnd - std::min(std::min(d.begin, shownEnd), underlineEnd));
        out += Paint(kGreen);
        out += '^';
        out.append(width - 1, '~');
        out += Paint(kReset);
        out += "\n";
        // Text output lists fix titles only; replacements appear only in JSON.
        for (const rms::Fix &fix : d.fixes) {
            out += " " + gutter + " = fix: ";
            AppendScript(out, fix.title, m_encoding);
            out += "\n";
        }
    }
    return counts;
}
