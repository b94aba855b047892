#include "language/Checker.h"

#include "language/DiagnosticCatalog.h"
#include "language/EditionComment.h"
#include "language/NameIndex.h"
#include "language/NameSuggester.h"
#include "language/NumberSyntax.h"
#include "language/ValueRules.h"
#include "language/WordTable.h"

#include <algorithm>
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
        std::string out;
        for (std::size_t i = 0; i < command.sections.size(); ++i) {
            if (i > 0)
                out += i + 1 == command.sections.size() ? " or " : ", ";
            out += tables::Sections()[command.sections[i]].name;
        }
        return out;
    }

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
                m_ownNames.Insert(d.name, 0) |= d.kind == DefinitionKind::Const ? kHasValue : 0;
            }
            // For each node, the nearest block around it and whether a random
            // block encloses it: parents come before children, so one pass
            // serves any depth of nesting. The same pass finds the groups made
            // by create_object_group, which stand where objects do.
            m_enclosingBlock.assign(tree.nodes.size(), 0);
            m_insideRandom.assign(tree.nodes.size(), false);
            for (NodeIndex i = 1; i < tree.nodes.size(); ++i) {
                const Node &node = tree.nodes[i];
                const NodeIndex p = node.parent;
                m_enclosingBlock[i] = tree.nodes[p].openBrace != kNone ? p : m_enclosingBlock[p];
                m_insideRandom[i] = tree.nodes[p].kind == NodeKind::Random || m_insideRandom[p];
                if (node.kind == NodeKind::Command && node.name == m_createObjectGroup && node.argCount > 0)
                    m_groups.Insert(Text(tree.Args(node)[0].firstToken), 0);
            }
        }

        std::vector<Diagnostic> Run()
        {
            CheckTokens();
            for (NodeIndex i = 1; i < m_tree.nodes.size(); ++i) {
                if ((i & 4095) == 0 && Cancelled())
                    break;
                CheckNode(i);
            }
            CheckDefinitions();
            CheckReferences();
            CheckCliffLengths();
            const auto byPosition = [](const Diagnostic &a, const Diagnostic &b) { return a.begin < b.begin; };
            if (!std::is_sorted(m_out.begin(), m_out.end(), byPosition))
                std::stable_sort(m_out.begin(), m_out.end(), byPosition);
            return std::move(m_out);
        }

    private:
        bool Cancelled() const { return m_options.cancelled && m_options.cancelled->load(std::memory_order_relaxed); }

        std::string_view Text(std::uint32_t t) const { return m_tokens[t].Text(m_script); }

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

        static void AddFix(Diagnostic &d, std::string title, std::uint32_t begin, std::uint32_t end,
                           std::string replacement)
        {
            d.fixes.push_back({std::move(title), begin, end, std::move(replacement)});
        }

        // Comment marks: the unclosed comment, glued marks and stray closes.
        void CheckTokens()
        {
            if (m_tree.lex.unclosedComment >= 0)
                AddAt(UnclosedComment, static_cast<std::uint32_t>(m_tree.lex.unclosedComment), {});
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
                    else if (IsGluedCommentMark(text))
                        GluedMark(t, text.starts_with("/*"), text.ends_with("*/"));
                } else if (token.kind == TokenKind::CommentWord && text.size() > 2 && text.ends_with("*/")) {
                    // Meant to close the comment, but glued to a word it does not.
                    GluedMark(t, false, true);
                }
            }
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
                CheckArguments(node, node.Keyword()->name, node.Keyword()->args, node.Keyword()->argsText);
                break;
            case NodeKind::Random:
                CheckRandom(index);
                break;
            case NodeKind::Chance:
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
            CheckEdition(command.name, command.editions, node.firstToken);
            if (!command.anywhere) {
                const auto own = static_cast<std::uint8_t>(node.sectionIndex);
                if (node.sectionIndex == kNone)
                    AddAt(NoSection, node.firstToken, {command.name, SectionList(command)});
                else if (std::find(command.sections.begin(), command.sections.end(), own) == command.sections.end())
                    AddAt(WrongSection, node.firstToken,
                          {command.name, SectionList(command), tables::Sections()[node.sectionIndex].name});
            }
            CheckArguments(node, command.name, command.args, command.argsText);
            if (command.block && node.openBrace == kNone)
                AddAt(MissingBlock, node.firstToken, {command.name});
            if (node.openBrace != kNone && node.closeToken == kNone)
                AddAt(UnclosedBlock, node.openBrace, {});
            if (&command == m_minLengthOfCliff)
                m_minCliff = &node;
            else if (&command == m_maxLengthOfCliff)
                m_maxCliff = &node;
        }

        void CheckAttribute(const Node &node)
        {
            const AttributeInfo &attribute = *node.Attribute();
            CheckEdition(attribute.name, attribute.editions, node.firstToken);
            const NodeIndex block = m_enclosingBlock[static_cast<NodeIndex>(&node - m_tree.nodes.data())];
            if (block == 0) {
                AddAt(AttributeOutsideBlock, node.firstToken, {attribute.name});
            } else if (const CommandInfo *command = BlockCommand(block)) {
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
            if (keyword.name == "#include_drs" || keyword.name == "#include")
                AddAt(IncludeInCustomMap, node.firstToken, {keyword.name});
            CheckArguments(node, keyword.name, keyword.args, keyword.argsText);
        }

        void CheckRandom(NodeIndex index)
        {
            const Node &node = m_tree.nodes[index];
            if (node.closeToken == kNone)
                AddAt(UnclosedRandom, node.firstToken, {});
            if (m_options.edition == Edition::Current && m_insideRandom[index])
                AddAt(NestedRandom, node.firstToken, {EditionName(m_options.edition)});
            long long sum = 0;
            bool known = false;
            for (const NodeIndex c : m_tree.Children(node)) {
                const Node &chance = m_tree.nodes[c];
                if (chance.kind != NodeKind::Chance)
                    continue;
                const std::span<const Argument> args = m_tree.Args(chance);
                const auto value = args.empty() || args[0].tokenCount != 1 ? std::nullopt
                                                                           : ParseWholeNumber(Text(args[0].firstToken));
                if (!value)
                    return;  // a chance given by a name or missing: the sum is unknown
                sum += *value;
                known = true;
            }
            if (!known)
                return;
            if (sum > 100)
                AddAt(ChancesOver100, node.firstToken, {std::to_string(sum)});
            else if (sum < 100)
                AddAt(ChancesUnder100, node.firstToken, {std::to_string(sum), std::to_string(100 - sum)});
        }

        void CheckUnknown(const Node &node)
        {
            const std::uint32_t t = node.firstToken;
            const std::string_view text = Text(t);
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
            if (text == "*/" || IsGluedCommentMark(text))
                return;  // reported with the comment marks
            if (ParseDecimalNumber(text) || ParseRnd(text) || IsMathToken(text)) {
                AddAt(StrayValue, t, {text});
                return;
            }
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
            if (m_tree.includesBuiltIn) {
                AddAt(MaybeIncludedName, t, {text});
                return;
            }
            if (const NameEntry *other = NameIndex::Instance().FindOtherCase(text); other && Fits(*other, kind)) {
                Diagnostic &d = AddAt(WrongCase, t, {text, other->name});
                AddFix(d, "Change to '" + std::string(other->name) + "'", m_tokens[t].begin, m_tokens[t].end,
                       std::string(other->name));
                return;
            }
            const std::string_view best = Suggest(text, kind);
            if (best.empty()) {
                AddAt(UnknownName, t, {text});
                return;
            }
            Diagnostic &d = AddAt(UnknownNameSuggestion, t, {text, best});
            AddFix(d, "Change to '" + std::string(best) + "'", m_tokens[t].begin, m_tokens[t].end, std::string(best));
        }

        static bool Fits(const NameEntry &e, const ArgKind *kind)
        {
            if (!kind)
                return e.startsStatement;
            return (e.constant && KindFits(*kind, e.constant->kind)) || (e.label && *kind == ArgKind::Label);
        }

        std::string_view Suggest(std::string_view text, const ArgKind *kind)
        {
            if (m_budget <= 0)
                return {};
            --m_budget;
            NameSuggester suggester(text);
            for (const NameEntry &e : NameIndex::Instance().Entries())
                if (Fits(e, kind))
                    suggester.Consider(e.name);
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
            if (args.size() < required)
                AddAt(MissingArgument, node.firstToken, {name, argsText});
            for (std::size_t i = 0; i < args.size(); ++i)
                CheckArgument(node, name, i, args[i]);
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
            if (arg.wholeNumber) {
                if (!TakesNumbersToo(kind))
                    AddAt(NumberForConstant, t, {Text(t), ArgKindName(kind)});
                else
                    CheckValue(node, name, position, arg);
                return;
            }
            const std::string_view text = Text(t);
            if (arg.tokenCount > 1 || text.starts_with('('))
                return CheckExpression(arg);
            if (ParseDecimalNumber(text)) {
                const bool wholeOnly = name == "percent_chance" || m_options.edition < Edition::Current;
                if (!TakesNumbersToo(kind))
                    AddAt(NumberForConstant, t, {text, ArgKindName(kind)});
                else if (wholeOnly && kind != ArgKind::Value)
                    AddAt(NotAWholeNumber, t, {text});
                return;
            }
            if (text.starts_with("rnd(")) {
                const auto range = ParseRnd(text);
                if (!range)
                    AddAt(NotANumber, t, {text});
                else if (m_options.edition < Edition::Current)
                    AddAt(TooNew, t, {"rnd", EditionName(Edition::Current), EditionName(m_options.edition)});
                else if (range->min >= range->max)
                    AddAt(BadRnd, t, {text});
                return;
            }
            if (const std::uint32_t *own = NamesOwnDefinition(t) ? m_ownNames.Find(text) : nullptr) {
                if (!(*own & kHasValue) && (kind == ArgKind::Int || kind == ArgKind::Value))
                    AddAt(DefineWithoutValue, t, {text});
                return;
            }
            if (kind == ArgKind::Object && m_groups.Contains(text))
                return;
            const NameEntry *entry = NameIndex::Instance().ByNumber(arg.name);
            if (const ConstantInfo *constant = entry ? entry->constant : nullptr) {
                CheckEdition(constant->name, constant->editions, t);
                return;
            }
            if (kind == ArgKind::Int) {
                const NameEntry *other = NameIndex::Instance().FindOtherCase(text);
                if (other && other->constant && !m_tree.includesBuiltIn) {
                    const ArgKind any = ArgKind::Value;
                    UnknownWord(t, &any);
                } else if (m_tree.includesBuiltIn) {
                    AddAt(MaybeIncludedName, t, {text});
                } else {
                    AddAt(NotANumber, t, {text});
                }
                return;
            }
            UnknownWord(t, &kind);
        }

        void CheckExpression(const Argument &arg)
        {
            const std::uint32_t first = arg.firstToken;
            const std::uint32_t last = arg.firstToken + arg.tokenCount - 1;
            const std::string_view whole =
                m_script.substr(m_tokens[first].begin, m_tokens[last].end - m_tokens[first].begin);
            if (m_options.edition < Edition::Current)
                Add(TooNew, m_tokens[first].begin, m_tokens[last].end,
                    {whole, EditionName(Edition::Current), EditionName(m_options.edition)});
            long depth = 0;
            for (std::uint32_t t = first; t <= last; ++t)
                if (m_tokens[t].kind == TokenKind::Word)
                    for (const char c : Text(t))
                        depth += c == '(' ? 1 : c == ')' ? -1
                                                         : 0;
            if (depth != 0)
                Add(UnclosedParenthesis, m_tokens[first].begin, m_tokens[last].end, {whole});
        }

        void CheckValue(const Node &node, std::string_view name, std::size_t position, const Argument &arg)
        {
            if (!MayHaveValueRules(name))
                return;
            const long long value = *ParseWholeNumber(Text(arg.firstToken));
            const Token &token = m_tokens[arg.firstToken];
            for (const CrashingValue &crash : CrashingValues()) {
                if (crash.name != name || crash.arg != position || !crash.editions.AvailableIn(m_options.edition))
                    continue;
                const bool hit = crash.step == 0 ? value == crash.value
                                                 : value <= crash.value && (crash.value - value) % crash.step == 0;
                if (hit) {
                    Add(CrashValue, m_tokens[node.firstToken].begin, token.end, {name, Text(arg.firstToken)});
                    return;
                }
            }
            for (const ValueRange &range : ValueRanges()) {
                if (range.name != name || range.arg != position || !range.editions.AvailableIn(m_options.edition))
                    continue;
                if (value < range.min || value > range.max)
                    Add(OutOfRange, token.begin, token.end,
                        {Text(arg.firstToken), std::to_string(range.min), std::to_string(range.max), name});
            }
        }

        // A #const may get many names but a name only one value.
        void CheckDefinitions()
        {
            std::unordered_map<std::string_view, const Definition *> first;
            for (const Definition &d : m_tree.definitions) {
                if (d.kind != DefinitionKind::Const || !d.hasNumber)
                    continue;
                const auto [it, inserted] = first.emplace(d.name, &d);
                if (inserted || it->second->number == d.number)
                    continue;
                Diagnostic &diagnostic =
                    AddAt(ConstRedefined, d.nameToken, {d.name, NumberText(it->second->number), NumberText(d.number)});
                const Token &earlier = m_tokens[it->second->nameToken];
                diagnostic.related.push_back({earlier.begin, earlier.end, "first defined here"});
            }
        }

        void CheckReferences()
        {
            for (const Reference &r : m_tree.references) {
                if (r.definition >= 0)
                    continue;
                const std::string_view text = Text(r.token);
                if (tables::FindLabel(text) || tables::FindConstant(text))
                    continue;  // predefined: true when the game sets it
                AddAt(m_tree.includesBuiltIn ? UndefinedLabelWithInclude : UndefinedLabel, r.token, {text});
            }
        }

        void CheckCliffLengths()
        {
            if (!m_minCliff || !m_maxCliff || m_minCliff->argCount == 0 || m_maxCliff->argCount == 0)
                return;
            const std::uint32_t minToken = m_tree.Args(*m_minCliff)[0].firstToken;
            const std::uint32_t maxToken = m_tree.Args(*m_maxCliff)[0].firstToken;
            const auto min = ParseWholeNumber(Text(minToken));
            const auto max = ParseWholeNumber(Text(maxToken));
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
        // Commands the check treats specially, found once rather than by name per node.
        // By entry number, which the nodes hold, so that the pass over all of
        // them reads no table entry.
        const std::uint16_t m_createObjectGroup =
            NameIndex::Instance().Number(NameIndex::Instance().Find("create_object_group"));
        const CommandInfo *m_minLengthOfCliff = tables::FindCommand("min_length_of_cliff");
        const CommandInfo *m_maxLengthOfCliff = tables::FindCommand("max_length_of_cliff");
        std::vector<NodeIndex> m_enclosingBlock;  // 0 when none
        std::vector<bool> m_insideRandom;
        std::size_t m_reference = 0;  // NamesOwnDefinition's cursor
        NodeIndex m_lastBlock = 0;  // BlockCommand's last question and answer
        const CommandInfo *m_lastBlockCommand = nullptr;
        const Node *m_minCliff = nullptr;  // the last of each, as the last one wins
        const Node *m_maxCliff = nullptr;
        int m_budget = kSuggestionBudget;
    };

}  // namespace

std::vector<Diagnostic> Checker::Check(std::string_view script, const SyntaxTree &tree, const CheckOptions &options)
{
    const EditionComment own = EditionComment::Find(script, tree.lex);
    CheckOptions chosen = options;
    chosen.edition = own.edition.value_or(options.edition);
    return CheckRun(script, tree, chosen, own).Run();
}

}  // namespace rms
