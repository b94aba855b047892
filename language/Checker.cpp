/*
 * Turns a parsed script into diagnostics. Checker::Check lets an edition comment in the script
 * override the requested edition, then builds a CheckRun. Its constructor precomputes per-node
 * facts in one pass: the nearest enclosing block, whether a random block encloses the node, object
 * group names and the script's own names. Run then checks comment marks, every node in tree order,
 * const redefinitions, unresolved references and cliff lengths. Last, it replaces all diagnostics
 * on "//" lines with one per line and sorts by position. A few members cache answers between
 * calls, and so depend on nodes and arguments being visited in script order.
 */
#include "language/Checker.h"

#include "language/DiagnosticCatalog.h"
#include "language/EditionComment.h"
#include "language/NameIndex.h"
#include "language/NameSuggester.h"
#include "language/NumberSyntax.h"
#include "language/ValueRules.h"
#include "language/WordTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace rms {
namespace {

    using enum DiagnosticId;

    // Misspelt words beyond this many get no "did you mean": on binary junk the
    // search would otherwise cost more than the whole rest of the check.
    constexpr int kSuggestionBudget = 2000;

    std::string NumberText(double value)
    {
        // Whole values below 1e15 in magnitude print through a long long without a decimal part,
        // so 7.0 gives "7", and the bound keeps the cast within range; others, such as 2.5, use
        // the stream's default formatting.
        if (std::floor(value) == value && std::abs(value) < 1e15)
            return std::to_string(static_cast<long long>(value));
        std::ostringstream out;
        out << value;
        return out.str();
    }

    // Which predefined constants fit an argument kind, for suggestions.
    bool KindFits(ArgKind arg, ConstantKind constant)
    {
        switch (arg) {
        case ArgKind::Terrain:
            return constant == ConstantKind::Terrain;
        case ArgKind::Object:
            return constant == ConstantKind::Object;
        case ArgKind::ObjectOrClass:
            return constant == ConstantKind::Object || constant == ConstantKind::Class;
        case ArgKind::Class:
            return constant == ConstantKind::Class;
        case ArgKind::Effect:
            return constant == ConstantKind::Effect;
        case ArgKind::Resource:
            return constant == ConstantKind::Resource;
        case ArgKind::MapType:
            return constant == ConstantKind::MapType;
        case ArgKind::Civilization:
            return constant == ConstantKind::Civilization;
        case ArgKind::CliffType:
            return constant == ConstantKind::CliffType;
        case ArgKind::ColorCorrection:
            return constant == ConstantKind::ColorCorrection;
        case ArgKind::WaterDefinition:
            return constant == ConstantKind::WaterDefinition;
        case ArgKind::AssignTarget:
            return constant == ConstantKind::AssignTarget;
        // Argument kinds with no matching constant kind accept every constant as a suggestion.
        default:
            return true;
        }
    }

    // Kinds whose value may be a plain number depending on context (the effect,
    // or water looks that the game does not name).
    bool TakesNumbersToo(ArgKind kind)
    {
        return kind == ArgKind::EffectTarget || kind == ArgKind::EffectParam || kind == ArgKind::WaterDefinition
               || kind == ArgKind::Int || kind == ArgKind::Value;
    }

    std::string SectionList(const CommandInfo &command)
    {
        // Joins the command's allowed section names for messages: sections a, b and c give "a, b
        // or c"; one section gives its name alone and none gives an empty string.
        std::string out;
        for (std::size_t i = 0; i < command.sections.size(); ++i) {
            if (i > 0)
                out += i + 1 == command.sections.size() ? " or " : ", ";
            out += tables::Sections()[command.sections[i]].name;
        }
        return out;
    }

    // One check of one script: it borrows the script text, tree, options and edition comment,
    // which must outlive it, and gathers diagnostics in m_out, which Run hands over by moving it.
    class CheckRun {
    public:
        CheckRun(std::string_view script, const SyntaxTree &tree, const CheckOptions &options,
                 const EditionComment &editionComment)
            : m_script(script)
            , m_tree(tree)
            , m_tokens(tree.lex.tokens)
            , m_options(options)
            , m_editionComment(editionComment)
        {
            for (const Definition &d : tree.definitions) {
                m_defined.insert(d.name);
                // Insert hands back the name's stored value. A #const sets kHasValue in it, which
                // CheckArgument reads to tell a name that has no number.
                m_ownNames.Insert(d.name, 0) |= d.kind == DefinitionKind::Const ? kHasValue : 0;
            }
            // For each node, the nearest block around it and whether a random
            // block encloses it: parents come before children, so one pass
            // serves any depth of nesting. The same pass finds the groups made
            // by create_object_group, which stand where objects do.
            m_enclosingBlock.assign(tree.nodes.size(), 0);
            m_insideRandom.assign(tree.nodes.size(), false);
            // Starts at 1 because node 0 is the root: its entries stay 0 and false, which is why 0
            // in m_enclosingBlock means no enclosing block.
            for (NodeIndex i = 1; i < tree.nodes.size(); ++i) {
                const Node &node = tree.nodes[i];
                const NodeIndex p = node.parent;
                // A parent that opened a brace is itself the block. Otherwise the child inherits
                // the parent's block, already filled in because parents have lower indices.
                m_enclosingBlock[i] = tree.nodes[p].openBrace != kNone ? p : m_enclosingBlock[p];
                m_insideRandom[i] = tree.nodes[p].kind == NodeKind::Random || m_insideRandom[p];
                // The group's name is the text of the command's first argument. CheckArgument then
                // accepts it where an object is expected.
                if (node.kind == NodeKind::Command && node.name == m_createObjectGroup && node.argCount > 0)
                    m_groups.Insert(Text(tree.Args(node)[0].firstToken), 0);
            }
        }

        std::vector<Diagnostic> Run()
        {
            // Included names must be gathered before the node checks, since MaybeIncluded consults
            // them for unknown names.
            if (m_tree.includesBuiltIn)
                CollectIncludedNames();
            CheckTokens();
            for (NodeIndex i = 1; i < m_tree.nodes.size(); ++i) {
                // Cancellation is polled once per 4096 nodes. A cancelled run stops the node pass
                // but still runs the passes after it.
                if ((i & 4095) == 0 && Cancelled())
                    break;
                CheckNode(i);
            }
            // These passes read state the node pass set, such as the recorded cliff commands, so
            // they must follow it.
            CheckDefinitions();
            CheckReferences();
            CheckCliffLengths();
            // Must come after every other pass that adds diagnostics: it deletes each diagnostic
            // starting on a "//" line, so any added later would survive.
            CheckSlashLines();
            const auto byPosition = [](const Diagnostic &a, const Diagnostic &b) { return a.begin < b.begin; };
            // Later passes append diagnostics out of position order. The stable sort keeps
            // diagnostics at one offset in the order they were added, and is skipped when already
            // in order.
            if (!std::is_sorted(m_out.begin(), m_out.end(), byPosition))
                std::stable_sort(m_out.begin(), m_out.end(), byPosition);
            return std::move(m_out);
        }

    private:
        // A null cancelled pointer means the run cannot be cancelled.
        bool Cancelled() const { return m_options.cancelled && m_options.cancelled->load(std::memory_order_relaxed); }

        std::string_view Text(std::uint32_t t) const { return m_tokens[t].Text(m_script); }

        // The returned reference lets callers attach edits and related notes, but it only holds
        // until the next Add, which may grow m_out.
        Diagnostic &Add(DiagnosticId id, std::uint32_t begin, std::uint32_t end,
                        std::initializer_list<std::string_view> args)
        {
            m_out.push_back(DiagnosticCatalog::Make(id, begin, end, args));
            return m_out.back();
        }

        Diagnostic &AddAt(DiagnosticId id, std::uint32_t token, std::initializer_list<std::string_view> args)
        {
            return Add(id, m_tokens[token].begin, m_tokens[token].end, args);
        }

        // The offered edit replaces bytes [begin, end) of the script with replacement; equal begin
        // and end insert it.
        static void AddFix(Diagnostic &d, std::string title, std::uint32_t begin, std::uint32_t end,
                           std::string replacement)
        {
            d.fixes.push_back({std::move(title), begin, end, std::move(replacement)});
        }

        // Comment marks: the unclosed comment, glued marks and stray closes.
        void CheckTokens()
        {
            // A negative index means every comment was closed.
            if (m_tree.lex.unclosedComment >= 0)
                AddAt(UnclosedComment, static_cast<std::uint32_t>(m_tree.lex.unclosedComment), {});
            // An edition comment was found, but it names no known edition.
            if (m_editionComment.token >= 0 && !m_editionComment.edition) {
                const auto t = static_cast<std::uint32_t>(m_editionComment.token);
                AddAt(UnknownEditionComment, t, {Text(t)});
            }
            for (const std::uint32_t t : m_tree.lex.slashTokens) {
                const Token &token = m_tokens[t];
                const std::string_view text = Text(t);
                if (token.kind == TokenKind::Word) {
                    if (text == "*/")
                        AddAt(StrayCommentClose, t, {});
                    else if (tables::FindSection(text.substr(std::min<std::size_t>(2, text.size()))))
                        GluedSection(t);
                    else if (IsGluedCommentMark(text))
                        GluedMark(t, text.starts_with("/*"), text.ends_with("*/"));
                } else if (token.kind == TokenKind::CommentWord && text.size() > 2 && text.ends_with("*/")) {
                    // Meant to close the comment, but glued to a word it does not.
                    GluedMark(t, false, true);
                }
            }
        }

        // "// ..." is no comment: the game reads the words after it. Each such
        // line gets one diagnostic in place of those of its words: an error
        // when a command or attribute on it runs, else a warning.
        void CheckSlashLines()
        {
            std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;  // [begin, end) of each line's words
            std::vector<bool> runs;
            for (const std::uint32_t t : m_tree.lex.slashTokens) {
                const Token &token = m_tokens[t];
                // Only plain words starting with "//" begin a slash line; the other slash tokens
                // were handled by CheckTokens.
                if (token.kind != TokenKind::Word || !Text(t).starts_with("//"))
                    continue;
                // Slash tokens come in script order, so one that begins before the end of the last
                // recorded line lies on that line.
                if (!lines.empty() && token.begin < lines.back().second)
                    continue;  // a second "//" on the same line
                // The line runs to the first CR or LF after the mark, or else to the end of the
                // script.
                const std::size_t end = m_script.find_first_of("\r\n", token.begin);
                lines.emplace_back(token.begin,
                                   static_cast<std::uint32_t>(end == std::string_view::npos ? m_script.size() : end));
                bool statement = false;
                // Every token from the mark to the line's end is tested, so a command anywhere on
                // the line makes the line an error.
                for (std::uint32_t u = t; u < m_tokens.size() && m_tokens[u].begin < lines.back().second; ++u)
                    statement = statement || StartsCommandOrAttribute(u);
                runs.push_back(statement);
            }
            if (lines.empty())
                return;
            // Drops each diagnostic whose start lies in [begin, end) of some slash line, found by
            // binary search since lines are in order. For a line [40, 60), a diagnostic at 45 goes
            // and one at 60 stays.
            std::erase_if(m_out, [&](const Diagnostic &d) {
                const auto line = std::upper_bound(lines.begin(), lines.end(), d.begin,
                                                   [](std::uint32_t at, const auto &l) { return at < l.first; });
                return line != lines.begin() && d.begin < std::prev(line)->second;
            });
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::uint32_t begin = lines[i].first;
                // The line's one diagnostic covers only the two-byte mark.
                const auto markEnd = static_cast<std::uint32_t>(begin + 2);
                Add(runs[i] ? SlashLineRuns : SlashLine, begin, markEnd, {});
            }
        }

        // Whether a node for a command or attribute starts at token `t`.
        bool StartsCommandOrAttribute(std::uint32_t t) const
        {
            // Binary search by first token, which relies on the nodes after the root being ordered
            // by first token; of several nodes starting at t, the first is taken. Shared blocks do
            // not count, but aliased unknown words do.
            const auto node = std::lower_bound(m_tree.nodes.begin() + 1, m_tree.nodes.end(), t,
                                               [](const Node &n, std::uint32_t token) { return n.firstToken < token; });
            return node != m_tree.nodes.end() && node->firstToken == t
                   && ((node->kind == NodeKind::Command && !node->IsSharedBlock()) || node->kind == NodeKind::Attribute
                       || (node->kind == NodeKind::Unknown && node->aliased));
        }

        // The section header glued to a comment mark is one unknown word to
        // the game: what follows stays in the section before. Reported once;
        // the parser reads the rest as the named section.
        void GluedSection(std::uint32_t t)
        {
            const Token &token = m_tokens[t];
            const std::string_view text = Text(t);
            // The message gets the whole word and the section name without its mark, and the
            // offered edit deletes the two-byte mark.
            Diagnostic &d = AddAt(GluedSectionHeader, t, {text, text.substr(2)});
            AddFix(d, "Remove '/*'", token.begin, token.begin + 2, "");
        }

        void GluedMark(std::uint32_t t, bool opens, bool closes)
        {
            const Token &token = m_tokens[t];
            const std::string_view text = Text(t);
            Diagnostic &d = AddAt(GluedCommentMark, t, {text});
            if (opens && closes && text.size() >= 4) {
                AddFix(d, "Insert spaces", token.begin, token.end,
                       "/* " + std::string(text.substr(2, text.size() - 4)) + " */");
            } else if (opens) {
                AddFix(d, "Insert a space", token.begin + 2, token.begin + 2, " ");
            } else {
                AddFix(d, "Insert a space", token.end - 2, token.end - 2, " ");
            }
        }

        void CheckEdition(std::string_view name, const EditionSpan &editions, std::uint32_t token)
        {
            if (editions.AvailableIn(m_options.edition))
                return;
            // Not available and not yet introduced means the span has ended, so removed is taken
            // to hold a value on the other path.
            if (m_options.edition < editions.since)
                AddAt(TooNew, token, {name, EditionName(editions.since), EditionName(m_options.edition)});
            else
                AddAt(Removed, token, {name, EditionName(*editions.removed)});
        }

        void CheckNode(NodeIndex index)
        {
            const Node &node = m_tree.nodes[index];
            switch (node.kind) {
            case NodeKind::Script:
                break;
            case NodeKind::SectionHeader:
                // A section header node is taken to have its section set.
                CheckEdition(node.Section()->name, node.Section()->editions, node.firstToken);
                break;
            case NodeKind::Command:
                CheckCommand(node);
                break;
            case NodeKind::Attribute:
                CheckAttribute(node);
                break;
            case NodeKind::Directive:
                CheckDirective(node);
                break;
            case NodeKind::If:
                if (node.closeToken == kNone)
                    AddAt(UnclosedIf, node.firstToken, {});
                break;
            case NodeKind::Branch:
                // Branches and chances check their arguments against their keyword's argument
                // list, as commands do.
                CheckArguments(node, node.Keyword()->name, node.Keyword()->args, node.Keyword()->argsText);
                break;
            case NodeKind::Random:
                CheckRandom(index);
                break;
            case NodeKind::Chance:
                // A chance whose direct parent is no random block is reported, and its arguments
                // are still checked.
                if (m_tree.nodes[node.parent].kind != NodeKind::Random)
                    AddAt(ChanceOutsideRandom, node.firstToken, {});
                CheckArguments(node, node.Keyword()->name, node.Keyword()->args, node.Keyword()->argsText);
                break;
            case NodeKind::Unknown:
                CheckUnknown(node);
                break;
            }
        }

        void CheckCommand(const Node &node)
        {
            const CommandInfo &command = *node.Command();
            // A shared-block node only gets the unclosed-brace check here.
            if (node.IsSharedBlock()) {
                if (node.closeToken == kNone)
                    AddAt(UnclosedBlock, node.openBrace, {});
                return;
            }
            CheckEdition(command.name, command.editions, node.firstToken);
            // Commands allowed anywhere skip the section checks.
            if (!command.anywhere) {
                // Played scripts give player setup commands (effect_amount ...)
                // anywhere and rely on them: a warning, not an error.
                const bool playerSetup = std::any_of(command.sections.begin(), command.sections.end(),
                                                     [](std::uint8_t s) { return tables::Sections()[s].order == 0; });
                // The cast matches the byte-wide entries of command.sections. It is only compared
                // when sectionIndex is not kNone.
                const auto own = static_cast<std::uint8_t>(node.sectionIndex);
                // No section in force yet, versus a section the command is not listed for; player
                // setup commands get the warning form of each.
                if (node.sectionIndex == kNone)
                    AddAt(playerSetup ? PlayerSetupBeforeSection : NoSection, node.firstToken,
                          {command.name, SectionList(command)});
                else if (std::find(command.sections.begin(), command.sections.end(), own) == command.sections.end())
                    AddAt(playerSetup ? PlayerSetupElsewhere : WrongSection, node.firstToken,
                          {command.name, SectionList(command), tables::Sections()[node.sectionIndex].name});
            }
            if (HasNoEffect(command.name))
                AddAt(NoEffect, node.firstToken, {command.name});
            CheckArguments(node, command.name, command.args, command.argsText);
            if (command.block && node.openBrace == kNone)
                AddAt(MissingBlock, node.firstToken, {command.name});
            // A node with a shared block does not report an unclosed brace here.
            if (node.openBrace != kNone && node.closeToken == kNone && !node.HasSharedBlock())
                AddAt(UnclosedBlock, node.openBrace, {});
            // Matched by table entry address. Since nodes are checked in script order, the last
            // cliff command of each kind is the one kept.
            if (&command == m_minLengthOfCliff)
                m_minCliff = &node;
            else if (&command == m_maxLengthOfCliff)
                m_maxCliff = &node;
        }

        void CheckAttribute(const Node &node)
        {
            const AttributeInfo &attribute = *node.Attribute();
            CheckEdition(attribute.name, attribute.editions, node.firstToken);
            // The node's index is recovered from its address in the node vector to look up its
            // block, where 0 means none.
            const NodeIndex block = m_enclosingBlock[static_cast<NodeIndex>(&node - m_tree.nodes.data())];
            if (block == 0) {
                AddAt(AttributeOutsideBlock, node.firstToken, {attribute.name});
            } else if (const CommandInfo *command = BlockCommand(block)) {
                // attribute.commands holds indices into tables::Commands(), so the command's index
                // is its offset in that table.
                const auto index = static_cast<std::uint16_t>(command - tables::Commands().data());
                if (std::find(attribute.commands.begin(), attribute.commands.end(), index) == attribute.commands.end())
                    AddAt(AttributeNotForCommand, node.firstToken, {attribute.name, command->name});
            }
            CheckArguments(node, attribute.name, attribute.args, attribute.argsText);
        }

        // Whether the argument word at `t` names one of the script's own
        // definitions. The parser resolved every argument word, in script
        // order; arguments are checked in that order too, so a cursor over
        // its answers replaces a lookup per argument.
        bool NamesOwnDefinition(std::uint32_t t)
        {
            const std::vector<Reference> &references = m_tree.references;
            // With references at tokens 5, 9 and 14, asking for 9 and then 14 only moves the
            // cursor forward. Asking for 5 afterwards finds token 9 behind the cursor and rescans
            // from the start. A negative definition marks a reference the parser could not
            // resolve.
            if (m_reference > 0 && references[m_reference - 1].token >= t)
                m_reference = 0;  // asked out of order: start over
            while (m_reference < references.size() && references[m_reference].token < t)
                ++m_reference;
            return m_reference < references.size() && references[m_reference].token == t
                   && references[m_reference].definition >= 0;
        }

        // The command of a block: every attribute in the block asks, so the
        // last answer is kept.
        const CommandInfo *BlockCommand(NodeIndex block)
        {
            if (block != m_lastBlock) {
                m_lastBlock = block;
                m_lastBlockCommand = m_tree.nodes[block].Command();
            }
            return m_lastBlockCommand;
        }

        void CheckDirective(const Node &node)
        {
            const KeywordInfo &keyword = *node.Keyword();
            // Only one of these is reported: a directive with no effect never gets the
            // #include_drs edition diagnostics.
            if (HasNoEffect(keyword.name))
                AddAt(NoEffect, node.firstToken, {keyword.name});
            else if (keyword.name == "#include_drs" && m_options.edition == Edition::Classic)
                AddAt(IncludeInCustomMap, node.firstToken, {keyword.name, EditionName(m_options.edition)});
            else if (keyword.name == "#include_drs" && m_options.edition == Edition::Patch)
                AddAt(IncludeUndocumented, node.firstToken, {keyword.name, EditionName(m_options.edition)});
            CheckArguments(node, keyword.name, keyword.args, keyword.argsText);
        }

        void CheckRandom(NodeIndex index)
        {
            const Node &node = m_tree.nodes[index];
            if (node.closeToken == kNone)
                AddAt(UnclosedRandom, node.firstToken, {});
            // Nesting is reported only for the current edition.
            if (m_options.edition == Edition::Current && m_insideRandom[index])
                AddAt(NestedRandom, node.firstToken, {EditionName(m_options.edition)});
            // The running total is cut at 99: a total of 99 or 100 always runs a
            // branch, and a last "percent_chance 100" deliberately takes the rest.
            std::vector<std::pair<const Node *, long long>> chances;
            for (const NodeIndex c : m_tree.Children(node)) {
                const Node &chance = m_tree.nodes[c];
                if (chance.kind != NodeKind::Chance)
                    continue;
                const std::span<const Argument> args = m_tree.Args(chance);
                // Only a first argument marked as a whole number is parsed. Anything else leaves
                // the value empty, and the sum check stops.
                const auto value = args.empty() || !args[0].wholeNumber ? std::nullopt
                                                                        : ParseWholeNumber(Text(args[0].firstToken));
                if (!value)
                    return;  // a chance given by a name or missing: the sum is unknown
                chances.emplace_back(&chance, *value);
            }
            if (chances.empty())
                return;
            // With chances 60, 30, 20 the third meets a total of 90 and would reach 110, so
            // ChanceCut reports 90, 9 and 20. With 50, 50, 10 the third meets 100 and is never
            // chosen. With 40, 40, 100 the last takes the rest and nothing is reported.
            long long before = 0;
            for (std::size_t i = 0; i < chances.size(); ++i) {
                const auto [chance, value] = chances[i];
                // Only a last chance of exactly 100 takes the rest.
                const bool takesTheRest = i + 1 == chances.size() && value == 100;
                if (!takesTheRest && value > 0 && before >= 99) {
                    AddAt(ChanceNeverChosen, chance->firstToken, {std::to_string(before)});
                    // Only the first problem in a random block is reported.
                    return;
                }
                if (!takesTheRest && before + value > 100) {
                    AddAt(ChanceCut, chance->firstToken,
                          {std::to_string(before), std::to_string(99 - before), std::to_string(value)});
                    return;
                }
                before += value;
            }
            // Chances of 30 and 30 leave a total of 60, which is reported. A block whose last
            // chance took the rest ends above 99 and is not.
            if (before < 99)
                AddAt(ChancesUnder99, node.firstToken, {std::to_string(before)});
        }

        void CheckUnknown(const Node &node)
        {
            const std::uint32_t t = node.firstToken;
            const std::string_view text = Text(t);
            // An aliased word is reported with its target entry's name, or an empty string when
            // the number has no entry.
            if (node.aliased) {
                const NameEntry *target = NameIndex::Instance().ByNumber(node.name);
                AddAt(AliasInBlock, t, {text, target ? target->name : std::string_view()});
                return;
            }
            // A command word found inside a block is reported with the name of the block's node,
            // or "{" when that node has no entry.
            if (const NameEntry *entry = NameIndex::Instance().ByNumber(node.name); entry && entry->command) {
                const NodeIndex block = m_enclosingBlock[static_cast<NodeIndex>(&node - m_tree.nodes.data())];
                const NameEntry *outer = NameIndex::Instance().ByNumber(m_tree.nodes[block].name);
                AddAt(CommandInBlock, t, {text, outer ? outer->name : std::string_view("{")});
                return;
            }
            // A keyword standing with no node of its own: a brace, end_random or a conditional out
            // of place.
            if (node.Keyword()) {
                if (text == "{")
                    AddAt(StrayOpenBrace, t, {});
                else if (text == "}")
                    AddAt(StrayCloseBrace, t, {});
                else if (text == "end_random")
                    AddAt(UnmatchedEndRandom, t, {});
                else
                    AddAt(UnmatchedConditional, t, {text});
                return;
            }
            // CheckTokens has already reported these marks, so they add nothing here.
            if (text == "*/" || IsGluedCommentMark(text))
                return;  // reported with the comment marks
            if (LooksNumeric(text)) {
                AddAt(StrayValue, t, {text});
                return;
            }
            // Punctuation here means no ASCII letter or digit at all, as in ";" or "=".
            const bool punctuation = std::none_of(text.begin(), text.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            });
            if (punctuation) {
                AddAt(StrayPunctuation, t, {text});
                return;
            }
            // Known names in the wrong place are told apart from truly unknown words, which go on
            // to the case and spelling checks.
            const NameEntry *entry = NameIndex::Instance().Find(text);
            if (entry && entry->constant)
                AddAt(MisplacedName, t, {text, "a constant"});
            else if (entry && entry->label)
                AddAt(MisplacedName, t, {text, "a label"});
            else if (m_ownNames.Contains(text))
                AddAt(MisplacedName, t, {text, "a name defined by this script"});
            else
                UnknownWord(t, nullptr);
        }

        // An unknown word: wrong case, did you mean, or plainly unknown. `kind`
        // is the argument kind, or null at statement position.
        void UnknownWord(std::uint32_t t, const ArgKind *kind)
        {
            const std::string_view text = Text(t);
            // At statement position, a word with no effect is reported as such before any spelling
            // check.
            if (!kind && HasNoEffect(text)) {
                AddAt(NoEffect, t, {text});
                return;
            }
            // Include files add constants and labels, never commands or
            // attributes: a statement word is judged as without them.
            if (kind && MaybeIncluded(text, m_tokens[t].begin, m_tokens[t].end))
                return;
            // A name differing only in case is offered only when it fits where it stands, so a
            // constant is not proposed at statement position.
            if (const NameEntry *other = NameIndex::Instance().FindOtherCase(text); other && Fits(*other, kind)) {
                Diagnostic &d = AddAt(WrongCase, t, {text, other->name});
                AddFix(d, "Change to '" + std::string(other->name) + "'", m_tokens[t].begin, m_tokens[t].end,
                       std::string(other->name));
                return;
            }
            // Which names an effect takes depends on the effect, and played
            // scripts by many authors use object and attribute names there
            // that no published list has.
            if (kind && (*kind == ArgKind::EffectTarget || *kind == ArgKind::EffectParam)) {
                AddAt(UnlistedEffectName, t, {text});
                return;
            }
            // Suggest gives an empty answer once the budget is spent, so late misspellings get the
            // plain UnknownName.
            const std::string_view best = Suggest(text, kind);
            if (best.empty()) {
                AddAt(UnknownName, t, {text});
                return;
            }
            Diagnostic &d = AddAt(UnknownNameSuggestion, t, {text, best});
            AddFix(d, "Change to '" + std::string(best) + "'", m_tokens[t].begin, m_tokens[t].end, std::string(best));
        }

        // An unknown constant after an #include_drs: known when the tables
        // list it for an included file, else a note once per name (the
        // tables of include files are known to be incomplete).
        bool MaybeIncluded(std::string_view text, std::uint32_t begin, std::uint32_t end)
        {
            if (!m_tree.includesBuiltIn)
                return false;
            // With includes present, the answer is always true and the caller stops. Only the
            // first occurrence of a name missing from the tables adds a MaybeIncludedName note;
            // later ones add nothing.
            if (m_includedNames.Contains(text))
                return true;
            if (m_notedNames.Find(text))
                return true;
            m_notedNames.Insert(text, 0);
            Add(MaybeIncludedName, begin, end, {text});
            return true;
        }

        // The names the standard include files of the script define.
        void CollectIncludedNames()
        {
            for (const Node &node : m_tree.nodes) {
                const KeywordInfo *keyword = node.Keyword();
                if (node.kind != NodeKind::Directive || !keyword || !m_tree.includesBuiltIn || node.argCount == 0
                    || keyword->name != "#include_drs")
                    continue;
                std::string_view file = Text(m_tree.Args(node)[0].firstToken);
                // A quoted file name is compared without its quotes.
                if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
                    file = file.substr(1, file.size() - 2);
                for (const IncludeNameInfo &name : tables::IncludeNames())
                    if (name.file == file || (name.file == "includes/*.inc" && file.starts_with("includes/")))
                        m_includedNames.Insert(name.name, 0);
            }
        }

        static bool Fits(const NameEntry &e, const ArgKind *kind)
        {
            // At statement position, only names that can start a statement fit. In argument
            // position, a constant of a fitting kind fits, or a label where a label is expected.
            if (!kind)
                return e.startsStatement;
            return (e.constant && KindFits(*kind, e.constant->kind)) || (e.label && *kind == ArgKind::Label);
        }

        std::string_view Suggest(std::string_view text, const ArgKind *kind)
        {
            if (m_budget <= 0)
                return {};
            // Each call spends one unit of the budget, whether or not it finds a suggestion.
            --m_budget;
            NameSuggester suggester(text);
            for (const NameEntry &e : NameIndex::Instance().Entries())
                if (Fits(e, kind))
                    suggester.Consider(e.name);
            // The script's own names are offered only for arguments, never at statement position.
            if (kind)
                for (const std::string_view own : m_defined)
                    suggester.Consider(own);
            return suggester.Best();
        }

        void CheckArguments(const Node &node, std::string_view name, std::span<const ArgSpec> specs,
                            std::string_view argsText)
        {
            const auto required = static_cast<std::size_t>(
                std::count_if(specs.begin(), specs.end(), [](const ArgSpec &s) { return !s.optional; }));
            const std::span<const Argument> args = m_tree.Args(node);
            // Missing arguments are reported once at the node's start, with the argument text, and
            // the arguments present are still checked one by one.
            if (args.size() < required)
                AddAt(MissingArgument, node.firstToken, {name, argsText});
            for (std::size_t i = 0; i < args.size(); ++i) {
                // Arguments beyond the spec list have no spec to check against, and each gets
                // WordBeforeBlock.
                if (i < specs.size())
                    CheckArgument(node, name, i, args[i]);
                else
                    AddAt(WordBeforeBlock, args[i].firstToken, {Text(args[i].firstToken), name});
            }
        }

        void CheckArgument(const Node &node, std::string_view name, std::size_t position, const Argument &arg)
        {
            const std::uint32_t t = arg.firstToken;
            const ArgKind kind = arg.expected;
            if (kind == ArgKind::Name || kind == ArgKind::File)
                return;
            // Labels get no edition check: testing a label of a newer edition is
            // how scripts stay compatible with older ones (the test is false there).
            if (kind == ArgKind::Label)
                return;
            // The parser marked this argument as a whole number, so ParseWholeNumber is relied on
            // to succeed here.
            if (arg.wholeNumber) {
                if (!TakesNumbersToo(kind))
                    BareNumber(t, kind);
                else
                    CheckValue(node, name, position, *ParseWholeNumber(Text(t)), t);
                return;
            }
            const std::string_view text = Text(t);
            // Several tokens, or a leading parenthesis, mean an expression or a spaced rnd.
            if (arg.tokenCount > 1 || text.starts_with('('))
                return CheckSpanningValue(arg);
            // An own name counts only when the parser resolved this token to a definition. A name
            // with no #const has no number to give an Int or Value argument.
            if (const std::uint32_t *own = NamesOwnDefinition(t) ? m_ownNames.Find(text) : nullptr) {
                if (!(*own & kHasValue) && (kind == ArgKind::Int || kind == ArgKind::Value))
                    AddAt(DefineWithoutValue, t, {text});
                return;
            }
            // Groups made by create_object_group stand in for objects.
            if (kind == ArgKind::Object && m_groups.Contains(text))
                return;
            // The parser's entry number for the word finds a predefined constant, and only that
            // constant's edition is checked.
            const NameEntry *entry = NameIndex::Instance().ByNumber(arg.name);
            if (const ConstantInfo *constant = entry ? entry->constant : nullptr) {
                CheckEdition(constant->name, constant->editions, t);
                return;
            }
            // A word that is no number goes to the name checks. A number in a kind that takes only
            // constants is a bare number.
            const NumberWord number = ReadNumberWord(text);
            if (number.form == NumberForm::NotANumber)
                return CheckName(t, kind);
            if (!TakesNumbersToo(kind))
                return BareNumber(t, kind);
            switch (number.form) {
            case NumberForm::Whole:
                CheckValue(node, name, position, static_cast<long long>(number.value), t);
                break;
            case NumberForm::Decimal:
                // A decimal that is not accepted is reported with its truncated value, so 2.7 is
                // shown as 2.
                if (!AcceptsDecimal(name, position, kind))
                    AddAt(NotAWholeNumber, t, {text, NumberText(std::trunc(number.value))});
                break;
            case NumberForm::LeadingDigits:
                // The message shows number.value, the part of the word read as a number.
                AddAt(NotAWholeNumber, t, {text, NumberText(number.value)});
                break;
            default:
                // The remaining forms go to the rnd checks.
                CheckRnd(number, t);
                break;
            }
        }

        void BareNumber(std::uint32_t t, ArgKind kind)
        {
            // Terrain and object arguments get their own diagnostic id. Every other kind shares
            // one, with the kind named in the message.
            const bool named = kind == ArgKind::Terrain || kind == ArgKind::Object;
            AddAt(named ? NumberForConstant : NumberForOtherConstant, t, {Text(t), ArgKindName(kind)});
        }

        // A decimal is read whole in the arguments that take one (current
        // edition), and cut at its point everywhere else.
        bool AcceptsDecimal(std::string_view name, std::size_t position, ArgKind kind) const
        {
            // Editions before Current never accept decimals. From Current on, Value arguments
            // accept them, and so do the positions TakesDecimal lists.
            if (m_options.edition < Edition::Current)
                return false;
            return kind == ArgKind::Value || TakesDecimal(name, position);
        }

        void CheckRnd(const NumberWord &number, std::uint32_t t)
        {
            const std::string_view text = Text(t);
            // rnd needs at least the Patch edition. From Patch on, bounds that were cut are shown
            // rebuilt as rnd(min,max), and a range such as rnd(9,3), whose minimum exceeds its
            // maximum, is reported.
            if (m_options.edition < Edition::Patch)
                AddAt(TooNew, t, {"rnd", EditionName(Edition::Patch), EditionName(m_options.edition)});
            else if (number.form == NumberForm::RndCutBounds)
                AddAt(NotAWholeNumber, t,
                      {text, "rnd(" + std::to_string(number.range.min) + "," + std::to_string(number.range.max) + ")"});
            else if (number.range.min > number.range.max)
                AddAt(BadRnd, t, {text});
        }

        // A word that is no number where one is expected, or an unknown
        // name where a constant is.
        void CheckName(std::uint32_t t, ArgKind kind)
        {
            const std::string_view text = Text(t);
            // Only Int arguments get number-specific handling; every other kind is judged as an
            // unknown name.
            if (kind != ArgKind::Int)
                return UnknownWord(t, &kind);
            const NameEntry *other = NameIndex::Instance().FindOtherCase(text);
            // An include file may define the word as a constant, which would make it a number.
            if (MaybeIncluded(text, m_tokens[t].begin, m_tokens[t].end))
                return;
            // When a constant differs only in case, UnknownWord is asked with Value, which
            // KindFits lets match any constant, so the case correction is offered.
            if (other && other->constant) {
                const ArgKind any = ArgKind::Value;
                UnknownWord(t, &any);
            } else {
                AddAt(NotANumber, t, {text});
            }
        }

        // A value over several words, or one that opens a parenthesis: a math
        // expression, or an rnd written with spaces.
        void CheckSpanningValue(const Argument &arg)
        {
            const std::uint32_t first = arg.firstToken;
            const std::uint32_t last = arg.firstToken + arg.tokenCount - 1;
            m_words.clear();
            // Only Word tokens are gathered, so tokens of other kinds inside the span, such as
            // comment words, stay out of the reading.
            for (std::uint32_t t = first; t <= last; ++t)
                if (m_tokens[t].kind == TokenKind::Word)
                    m_words.push_back(Text(t));
            const std::uint32_t begin = m_tokens[first].begin;
            const std::uint32_t end = m_tokens[last].end;
            const std::string_view whole = m_script.substr(begin, end - begin);
            const NumberReading reading = ReadNumber(m_words);
            // An rnd split by spaces is offered an edit that replaces the whole span with its
            // words joined.
            if (reading.Fault() == ValueFault::SplitRnd) {
                std::string joined;
                for (const std::string_view word : m_words)
                    joined += word;
                Diagnostic &d = Add(SplitRnd, begin, end, {whole});
                AddFix(d, "Remove the spaces", begin, end, joined);
                return;
            }
            // Not an expression, so it is judged as a single word by its first token.
            if (!reading.expression)
                return CheckName(first, arg.expected);
            // Expressions need the Current edition, and the check still goes on to their faults.
            if (m_options.edition < Edition::Current)
                Add(TooNew, begin, end, {whole, EditionName(Edition::Current), EditionName(m_options.edition)});
            // Indexed by the fault's numeric value, so the order follows ValueFault's. It is read
            // only for faults other than None, and SplitRnd never reaches it.
            static constexpr std::array<DiagnosticId, 8> kFaults = {
                UnclosedParenthesis, UnclosedParenthesis, UnclosedParenthesis, GluedOperator,
                NestedParentheses, RndInExpression, MissingOperand, MissingOperator};
            if (reading.Fault() != ValueFault::None) {
                Add(kFaults[static_cast<std::size_t>(reading.Fault())], begin, end, {whole});
                return;
            }
            // Each operand must be a number, an own name, a predefined constant or, with includes,
            // maybe included. Its position comes from its address, as operands are taken to be
            // views into the script.
            for (std::size_t i = 0; i < reading.parts.operands.size(); ++i) {
                const std::string_view operand = reading.parts.operands[i];
                if (OperandNumber(operand) || m_ownNames.Contains(operand) || tables::FindConstant(operand))
                    continue;
                const auto offset = static_cast<std::uint32_t>(operand.data() - m_script.data());
                const auto end = offset + static_cast<std::uint32_t>(operand.size());
                if (!MaybeIncluded(operand, offset, end))
                    Add(NotANumber, offset, end, {operand});
            }
        }

        void CheckValue(const Node &node, std::string_view name, std::size_t position, long long value,
                        std::uint32_t valueToken)
        {
            // Names with no crash values or ranges skip both scans.
            if (!MayHaveValueRules(name))
                return;
            const Token &token = m_tokens[valueToken];
            const std::string_view text = Text(valueToken);
            for (const CrashingValue &crash : CrashingValues()) {
                if (crash.name != name || crash.arg != position || !crash.editions.AvailableIn(m_options.edition))
                    continue;
                // A step of 0 matches the value exactly. Otherwise every value at or below it by a
                // multiple of the step matches: value 100 with step 10 matches 100, 90, 80 and so
                // on down.
                const bool hit = crash.step == 0 ? value == crash.value
                                                 : value <= crash.value && (crash.value - value) % crash.step == 0;
                if (hit) {
                    // The crash diagnostic spans from the command's start to the value, and it
                    // ends the check, so no range check follows.
                    Add(crash.severity == Severity::Error ? CrashValue : CrashValueBefore,
                        m_tokens[node.firstToken].begin, token.end, {name, text});
                    return;
                }
            }
            // From Current on, an off-map position goes to the land checks instead of the ranges.
            if (m_options.edition >= Edition::Current && OffTheMap(name, position, value))
                return OffMapPosition(node, token);
            // Each matching range the value misses adds its own diagnostic.
            for (const ValueRange &range : ValueRanges()) {
                if (range.name != name || range.arg != position || !range.editions.AvailableIn(m_options.edition))
                    continue;
                if (value < range.min || value > range.max)
                    Add(OutOfRange, token.begin, token.end,
                        {text, std::to_string(range.min), std::to_string(range.max), name});
            }
        }

        // Off the map is fine for a land no player is assigned to and that no
        // connection must reach.
        void OffMapPosition(const Node &node, const Token &valueToken)
        {
            const auto index = static_cast<NodeIndex>(&node - m_tree.nodes.data());
            const NodeIndex block = m_enclosingBlock[index];
            const Argument &last = m_tree.Args(node).back();
            // The span runs from the first argument to whichever ends later, the value token or
            // the last argument.
            const std::uint32_t end = std::max(valueToken.end, m_tokens[last.firstToken + last.tokenCount - 1].end);
            const std::uint32_t after = m_tokens[m_tree.Args(node)[0].firstToken].begin;
            const std::string_view text = m_script.substr(after, end - after);
            const std::uint32_t begin = m_tokens[node.firstToken].begin;
            // When the enclosing block has an attribute that AssignsLand accepts, it is a crash.
            // Otherwise it may crash when some command in the script is one that ConnectsAnyLand
            // accepts. Otherwise nothing is reported.
            if (block != 0 && BlockAssignsLand(block))
                Add(OffMapCrash, begin, end, {text});
            else if (ConnectsNonPlayerLands())
                Add(OffMapMayCrash, begin, end, {text});
        }

        bool BlockAssignsLand(NodeIndex block) const
        {
            const std::uint32_t end = m_tree.nodes[block].endToken;
            // Scans the nodes after the block while they start before its end token, relying on a
            // block's contents following it in node order.
            for (NodeIndex i = block + 1; i < m_tree.nodes.size() && m_tree.nodes[i].firstToken < end; ++i)
                if (const AttributeInfo *attribute = m_tree.nodes[i].Attribute(); attribute && AssignsLand(attribute->name))
                    return true;
            return false;
        }

        bool ConnectsNonPlayerLands()
        {
            // Scanned at most once per run, then read from the cache for every later off-map
            // position.
            if (!m_connectsAnyLand) {
                m_connectsAnyLand = std::any_of(m_tree.nodes.begin(), m_tree.nodes.end(), [](const Node &n) {
                    const CommandInfo *command = n.Command();
                    return command && ConnectsAnyLand(command->name);
                });
            }
            return *m_connectsAnyLand;
        }

        // A #const may get many names but a name only one value on one path:
        // a second #const of it is ignored, unless the two stand in branches
        // of which only one runs.
        void CheckDefinitions()
        {
            std::unordered_map<std::string_view, std::vector<const Definition *>> earlier;
            for (const Definition &d : m_tree.definitions) {
                // Only #const definitions with a number are compared.
                if (d.kind != DefinitionKind::Const || !d.hasNumber)
                    continue;
                std::vector<const Definition *> &same = earlier[d.name];
                // Compared with each earlier definition of the name: one with the same value, or
                // in an exclusive branch, is no conflict. The first conflict adds one diagnostic
                // linked to that earlier definition; #const A 1 then #const A 2 on one path
                // reports 1 and 2.
                for (const Definition *e : same) {
                    if (e->number == d.number || Exclusive(*e, d))
                        continue;
                    Diagnostic &diagnostic =
                        AddAt(ConstRedefined, d.nameToken, {d.name, NumberText(e->number), NumberText(d.number)});
                    const Token &first = m_tokens[e->nameToken];
                    diagnostic.related.push_back({first.begin, first.end, "defined here first"});
                    break;
                }
                same.push_back(&d);
            }
        }

        // Whether two definitions lie in different branches of one if or
        // random block, so that no run of the script meets both.
        bool Exclusive(const Definition &first, const Definition &second) const
        {
            // Works on byte offsets. A node contains the first definition when the definition
            // starts at or after the node's first token and before its end token's start; an end
            // token past the last token reaches the script's end.
            const std::uint32_t at = m_tokens[first.nameToken].begin;
            const auto within = [&](const Node &n) {
                return n.firstToken != kNone && m_tokens[n.firstToken].begin <= at
                       && (n.endToken >= m_tokens.size() || at < m_tokens[n.endToken].begin);
            };
            // Walking up from the second definition, a branch or chance whose parent contains the
            // first definition, but which does not itself contain it, puts the two in sibling
            // branches. The walk stops at the root.
            for (NodeIndex i = second.node; i != 0 && i != kNone; i = m_tree.nodes[i].parent) {
                const Node &branch = m_tree.nodes[i];
                if (branch.kind != NodeKind::Branch && branch.kind != NodeKind::Chance)
                    continue;
                if (within(m_tree.nodes[branch.parent]) && !within(branch))
                    return true;
            }
            return false;
        }

        void CheckReferences()
        {
            for (const Reference &r : m_tree.references) {
                // Resolved references need nothing, and unresolved ones pass when they name a
                // predefined label or constant.
                if (r.definition >= 0)
                    continue;
                const std::string_view text = Text(r.token);
                if (tables::FindLabel(text) || tables::FindConstant(text))
                    continue;  // predefined: true when the game sets it
                // With includes present, a separate id says the name may come from them.
                AddAt(m_tree.includesBuiltIn ? UndefinedLabelWithInclude : UndefinedLabel, r.token, {text});
            }
        }

        void CheckCliffLengths()
        {
            // Needs both commands, each with an argument; the last command of each kind, as
            // recorded by CheckCommand, is compared.
            if (!m_minCliff || !m_maxCliff || m_minCliff->argCount == 0 || m_maxCliff->argCount == 0)
                return;
            const std::uint32_t minToken = m_tree.Args(*m_minCliff)[0].firstToken;
            const std::uint32_t maxToken = m_tree.Args(*m_maxCliff)[0].firstToken;
            const auto min = ParseWholeNumber(Text(minToken));
            const auto max = ParseWholeNumber(Text(maxToken));
            // Non-numeric lengths are not compared. A max below min, say 3 against 5, reports a
            // crash spanning the max command up to its value.
            if (min && max && *max < *min)
                Add(CliffLengthCrash, m_tokens[m_maxCliff->firstToken].begin, m_tokens[maxToken].end,
                    {Text(maxToken), Text(minToken)});
        }

        std::string_view m_script;
        const SyntaxTree &m_tree;
        const std::vector<Token> &m_tokens;
        const CheckOptions &m_options;
        const EditionComment &m_editionComment;
        std::vector<Diagnostic> m_out;
        // Every #define and #const name, for lookups: kHasValue when a #const makes it.
        static constexpr std::uint32_t kHasValue = 1;
        WordTable m_ownNames;
        // The same names in the order suggestions have always considered them.
        std::unordered_set<std::string_view> m_defined;
        WordTable m_groups;  // names made by create_object_group
        WordTable m_includedNames;  // names the included standard files define
        WordTable m_notedNames;  // unknown names already noted as maybe included
        // Commands the check treats specially, found once rather than by name per node.
        // By entry number, which the nodes hold, so that the pass over all of
        // them reads no table entry.
        const std::uint16_t m_createObjectGroup =
            NameIndex::Instance().Number(NameIndex::Instance().Find("create_object_group"));
        const CommandInfo *m_minLengthOfCliff = tables::FindCommand("min_length_of_cliff");
        const CommandInfo *m_maxLengthOfCliff = tables::FindCommand("max_length_of_cliff");
        std::optional<bool> m_connectsAnyLand;  // asked once, when a position is off the map
        std::vector<std::string_view> m_words;  // CheckSpanningValue's, kept for their memory
        std::vector<NodeIndex> m_enclosingBlock;  // 0 when none
        // Whether any random block encloses each node, for the nesting check.
        std::vector<bool> m_insideRandom;
        std::size_t m_reference = 0;  // NamesOwnDefinition's cursor
        NodeIndex m_lastBlock = 0;  // BlockCommand's last question and answer
        const CommandInfo *m_lastBlockCommand = nullptr;
        const Node *m_minCliff = nullptr;  // the last of each, as the last one wins
        const Node *m_maxCliff = nullptr;
        // Suggestion searches left before Suggest stops looking.
        int m_budget = kSuggestionBudget;
    };

}  // namespace

std::vector<Diagnostic> Checker::Check(std::string_view script, const SyntaxTree &tree, const CheckOptions &options)
{
    // An edition named in a comment in the script takes precedence over the requested one. The
    // comment is passed on so that an unrecognised one can be reported.
    const EditionComment own = EditionComment::Find(script, tree.lex);
    CheckOptions chosen = options;
    chosen.edition = own.edition.value_or(options.edition);
    return CheckRun(script, tree, chosen, own).Run();
}

}  // namespace rms
