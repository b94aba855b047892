#include "language/SyntaxTree.h"

#include "language/NameCache.h"
#include "language/NameIndex.h"
#include "language/NumberSyntax.h"
#include "language/WordTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace rms {
namespace {

    // What a word at statement position stands for, after token aliases.
    struct Resolved {
        const NameEntry *entry = nullptr;  // null when the tables do not know it
        bool aliased = false;
    };

    bool StartsStatement(const NameEntry *entry)
    {
        return entry && entry->startsStatement;
    }

    // One pass over the live words with a stack of the open containers (blocks,
    // branches, random blocks). Nothing recurses, so nesting depth costs nothing
    // but stack entries; every word is placed somewhere, so parsing never stops.
    class ParserState {
    public:
        ParserState(std::string_view script, SyntaxTree &tree)
            : m_script(script)
            , m_tree(tree)
            , m_tokens(tree.lex.tokens)
        {
            // Real scripts have about one statement per two tokens and one
            // argument per two tokens; growing the vectors costs more than this.
            m_tree.nodes.reserve(m_tokens.size() / 2 + 16);
            m_tree.args.reserve(m_tokens.size() / 2 + 16);
            m_tree.nodes.push_back(Node{});
            m_stack.push_back(0);  // the root, never popped
        }

        void Run()
        {
            for (std::uint32_t t = NextLive(0); t < m_tokens.size(); t = NextLive(m_next))
                Statement(t);
            while (m_stack.size() > 1)
                Pop();
            Node &root = m_tree.nodes[0];
            root.endToken = static_cast<std::uint32_t>(m_tokens.size());
            LinkChildren();
            ResolveReferences();
        }

    private:
        std::string_view Text(std::uint32_t t) const { return m_tokens[t].Text(m_script); }

        std::uint32_t NextLive(std::uint32_t from) const
        {
            while (from < m_tokens.size() && m_tokens[from].kind != TokenKind::Word)
                ++from;
            return from;
        }

        // The tables' entry for a token. The word after a statement's arguments
        // is looked up to end them and again to start the next statement: the
        // last answer is kept for that.
        const NameEntry *Lookup(std::uint32_t t) const
        {
            if (t != m_lastLookup) {
                m_lastLookup = t;
                m_lastEntry = m_cache.Find(Text(t));
            }
            return m_lastEntry;
        }

        Resolved Resolve(std::uint32_t t) const
        {
            const std::string_view text = Text(t);
            const NameEntry *entry = Lookup(t);
            if (StartsStatement(entry))
                return {entry, false};
            const auto alias = m_aliases.find(text);
            if (alias != m_aliases.end()) {
                const std::string_view name = tables::FindTokenName(alias->second);
                if (const NameEntry *target = m_names.Find(name); StartsStatement(target))
                    return {target, true};
            }
            return {entry, false};
        }

        NodeIndex Add(NodeKind kind, std::uint32_t firstToken)
        {
            const NodeIndex parent = m_stack.back();
            const auto index = static_cast<NodeIndex>(m_tree.nodes.size());
            // Filled in place: a node built aside and copied in is written
            // field by field and read back whole, which stalls the copy.
            Node &node = m_tree.nodes.emplace_back();
            node.kind = kind;
            node.parent = parent;
            node.firstToken = firstToken;
            node.endToken = firstToken + 1;
            node.sectionIndex = m_section;
            node.firstArg = static_cast<std::uint32_t>(m_tree.args.size());
            ++m_tree.nodes[parent].childCount;
            m_next = firstToken + 1;
            return index;
        }

        void Finish(NodeIndex node) { m_tree.nodes[node].endToken = m_next; }

        // Reads one argument of the node added last, so that each node's
        // arguments lie together.
        void AddArgument(NodeIndex node, std::uint32_t t, ArgKind kind)
        {
            const std::uint16_t name = m_names.Number(Lookup(t));
            const std::uint32_t tokenCount = ArgumentLength(t);
            const bool whole = tokenCount == 1 && ParseWholeNumber(Text(t));
            m_tree.args.emplace_back(t, tokenCount, kind, whole, name);  // in place, as nodes are
            ++m_tree.nodes[node].argCount;
        }

        // Children are added in script order, each after its parent, and
        // counted while parsing: one pass gives every node its run of the
        // shared array and places it in its parent's, whose run is known.
        void LinkChildren()
        {
            m_tree.children.resize(m_tree.nodes.size() - 1);  // every node but the root
            std::uint32_t next = 0;
            for (NodeIndex i = 0; i < m_tree.nodes.size(); ++i) {
                Node &node = m_tree.nodes[i];
                node.firstChild = next;
                next += node.childCount;
                node.childCount = 0;
                if (i != 0) {
                    Node &parent = m_tree.nodes[node.parent];
                    m_tree.children[parent.firstChild + parent.childCount++] = i;
                }
            }
        }

        void Pop()
        {
            Finish(m_stack.back());
            m_stack.pop_back();
            for (std::vector<std::size_t> &frames : m_frames)
                if (!frames.empty() && frames.back() == m_stack.size())
                    frames.pop_back();
        }

        // The kinds of open frames the parser looks for. Each keeps the stack
        // positions of its open frames, so that finding the innermost one costs
        // nothing however deep the nesting (hostile input nests a lot).
        enum FrameKind {
            Block,
            Branch,
            Random,
            FrameKinds
        };

        void Push(NodeIndex node)
        {
            const Node &n = m_tree.nodes[node];
            const FrameKind kind = n.kind == NodeKind::Branch ? Branch : n.kind == NodeKind::Random ? Random
                                                                     : n.openBrace != kNone         ? Block
                                                                                                    : FrameKinds;
            if (kind != FrameKinds)
                m_frames[kind].push_back(m_stack.size());
            m_stack.push_back(node);
        }

        // Index in the stack of the innermost open frame of that kind, or 0.
        std::size_t Innermost(FrameKind kind) const { return m_frames[kind].empty() ? 0 : m_frames[kind].back(); }

        // Closes everything above the frame at `depth`; those frames stay unclosed.
        void PopAbove(std::size_t depth)
        {
            while (m_stack.size() > depth + 1)
                Pop();
        }

        bool LooksLikeValue(std::uint32_t t) const
        {
            const std::string_view text = Text(t);
            if (LooksNumeric(text))
                return true;
            const NameEntry *entry = Lookup(t);
            return (entry && entry->constant) || m_defined.Contains(text);
        }

        // A statement word in the wrong case starts its own (unknown) statement,
        // so that it gets its own wrong-case diagnostic.
        bool LooksLikeMisspeltStatement(std::uint32_t t) const
        {
            const NameEntry *other = m_names.FindOtherCase(Text(t));
            return other && StartsStatement(other);
        }

        // An unknown word spelt as commands and attributes are (lower case
        // with an underscore): likely a second misspelt statement, which gets a
        // diagnostic of its own rather than being taken as a value.
        bool LooksLikeCommandWord(std::uint32_t t) const
        {
            const std::string_view text = Text(t);
            if (text.find('_') == std::string_view::npos || Lookup(t) || m_defined.Contains(text))
                return false;
            return std::all_of(text.begin(), text.end(),
                               [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
        }

        // The tokens of the argument at `t`: one, or for a value that spans
        // words (a math expression "(A + B)", an rnd with spaces) those the
        // number reader says belong to it.
        std::uint32_t ArgumentLength(std::uint32_t t)
        {
            const std::string_view first = Text(t);
            m_next = t + 1;
            std::uint32_t last = t;
            if (OpensSplitRnd(first)) {
                // Up to the word that closes it, if that comes within the two bounds.
                std::uint32_t u = t;
                for (int words = 0; words < 3; ++words) {
                    u = NextLive(u + 1);
                    if (u >= m_tokens.size() || StartsStatement(Lookup(u)))
                        break;
                    if (Text(u).find(')') != std::string_view::npos) {
                        last = u;
                        break;
                    }
                }
            } else if (first.starts_with('(')) {
                long depth = 0;
                for (std::uint32_t u = t; u < m_tokens.size(); u = NextLive(u + 1)) {
                    if (u != t && StartsStatement(Lookup(u)))
                        break;
                    depth += ParenthesisBalance(Text(u));
                    last = u;
                    if (depth <= 0)
                        break;
                }
            }
            m_next = last + 1;
            return last - t + 1;
        }

        void ReadArguments(NodeIndex node, std::span<const ArgSpec> specs)
        {
            for (const ArgSpec &spec : specs) {
                const std::uint32_t t = NextLive(m_next);
                if (t >= m_tokens.size())
                    break;
                // Required arguments stop only at a real statement word; an alias
                // in argument position is just its number.
                const Resolved r = spec.optional ? Resolve(t) : Resolved{Lookup(t), false};
                if (StartsStatement(r.entry))
                    break;
                if (spec.optional && !LooksLikeValue(t))
                    break;
                AddArgument(node, t, spec.kind);
            }
            Finish(node);
        }

        // A word the parser cannot place: it takes the following words that
        // start nothing, so that one mistake gives one diagnostic; a block after
        // it is taken as its block.
        void Unknown(std::uint32_t t, const KeywordInfo *keyword)
        {
            const NodeIndex node = Add(NodeKind::Unknown, t);
            m_tree.nodes[node].name = keyword ? m_statementName : 0;
            if (!keyword) {
                for (std::uint32_t u = NextLive(m_next); u < m_tokens.size(); u = NextLive(m_next)) {
                    if (StartsStatement(Resolve(u).entry) || LooksLikeMisspeltStatement(u) || LooksLikeCommandWord(u))
                        break;
                    AddArgument(node, u, ArgKind::Value);
                }
                Finish(node);
                OpenBlockIfAny(node);
            }
        }

        bool OpenBlockIfAny(NodeIndex node)
        {
            const std::uint32_t t = NextLive(m_next);
            if (t >= m_tokens.size() || Text(t) != "{")
                return false;
            m_tree.nodes[node].openBrace = t;
            m_next = t + 1;
            Push(node);
            return true;
        }

        void Statement(std::uint32_t t)
        {
            const Resolved r = Resolve(t);
            const NameEntry *e = r.entry;
            m_statementName = m_names.Number(e);
            if (!StartsStatement(e)) {
                // "/*<CLIFF_GENERATION>": the game reads one unknown word, but the
                // section it names is what the text below was written for.
                const std::string_view text = Text(t);
                const NameEntry *glued = text.starts_with("/*") ? m_names.Find(text.substr(2)) : nullptr;
                if (glued && glued->section) {
                    m_statementName = m_names.Number(glued);
                    return Section(t, glued->section);
                }
                return Unknown(t, nullptr);
            }
            if (e->section)
                return Section(t, e->section);
            if (e->keyword)
                return Keyword(t, e->keyword, r.aliased);
            const std::size_t block = Innermost(Block);
            if (e->attribute && (block != 0 || !e->command))
                return Attribute(t, e->attribute, r.aliased);
            if (block != 0 && r.aliased)
                return AliasInBlock(t);
            Command(t, e->command, r.aliased, block);
        }

        void Section(std::uint32_t t, const SectionInfo *section)
        {
            // A header inside a block means the block's "}" is missing.
            if (const std::size_t block = Innermost(Block))
                PopAbove(block - 1);
            const NodeIndex node = Add(NodeKind::SectionHeader, t);
            m_tree.nodes[node].name = m_statementName;
            m_section = static_cast<std::uint32_t>(section - tables::Sections().data());
            m_tree.nodes[node].sectionIndex = m_section;
        }

        void Command(std::uint32_t t, const CommandInfo *command, bool aliased, std::size_t block)
        {
            if (block != 0) {
                if (BlockClosesAfter(t))
                    return CommandInBlock(t, command);
                // Otherwise the block's "}" is missing.
                PopAbove(block - 1);
            }
            const NodeIndex node = Add(NodeKind::Command, t);
            m_tree.nodes[node].name = m_statementName;
            m_tree.nodes[node].aliased = aliased;
            ReadArguments(node, command->args);
            if (command->block && m_tree.nodes[node].argCount == command->args.size())
                WordBeforeBlock(node);
            if (command->block && !OpenBlockIfAny(node)) {
                // "create_elevation 3 if A { ... } else { ... } endif": the
                // branches give the head its block.
                const std::uint32_t n = NextLive(m_next);
                if (n < m_tokens.size() && (Text(n) == "if" || Text(n) == "start_random")) {
                    m_branchingHead = node;
                    m_branchingAt = n;
                }
            }
        }

        // Whether the block open around the command at `t` is still closed by
        // a "}" of its own: one comes after the command (and its block, if it
        // has one) before any other command, section or deeper block. Then the
        // command was put inside the block by mistake; else the block's "}" is
        // missing. The look ends at the next command, so each word is looked
        // at once however many commands stand in blocks.
        bool BlockClosesAfter(std::uint32_t t) const
        {
            int depth = 0;
            for (std::uint32_t u = NextLive(t + 1); u < m_tokens.size(); u = NextLive(u + 1)) {
                const std::string_view text = Text(u);
                if (text == "{") {
                    if (++depth > 1)
                        return false;
                } else if (text == "}") {
                    if (depth-- == 0)
                        return true;
                } else if (const Resolved r = Resolve(u); r.entry && !r.aliased) {
                    if (r.entry->section || (r.entry->command && !r.entry->attribute))
                        return false;
                }
            }
            return false;
        }

        // A command standing inside another command's block that goes on after
        // it: one word of its own, with its arguments and block, so that the
        // rest of the outer block is read as its author meant.
        void CommandInBlock(std::uint32_t t, const CommandInfo *command)
        {
            const NodeIndex node = Add(NodeKind::Unknown, t);
            m_tree.nodes[node].name = m_statementName;
            ReadArguments(node, command->args);
            if (command->block)
                OpenBlockIfAny(node);
        }

        // A #const whose value is a command's token id, standing in a block:
        // played scripts leave such names there without ending the block, so
        // it is a word of its own (marked aliased) and the block goes on.
        void AliasInBlock(std::uint32_t t)
        {
            const NodeIndex node = Add(NodeKind::Unknown, t);
            m_tree.nodes[node].name = m_statementName;
            m_tree.nodes[node].aliased = true;
            Finish(node);
        }

        // "create_land NAME { ... }": a word between a block command and its
        // block, which the game skips; it is kept as an extra argument.
        bool WordBeforeBlock(NodeIndex node)
        {
            const std::uint32_t word = NextLive(m_next);
            if (word >= m_tokens.size())
                return false;
            const std::uint32_t after = NextLive(word + 1);
            if (after >= m_tokens.size() || Text(after) != "{" || Text(word) == "{")
                return false;
            const Resolved r = Resolve(word);
            if (StartsStatement(r.entry) && !r.aliased)
                return false;
            AddArgument(node, word, ArgKind::Value);
            Finish(node);
            return true;
        }

        void NoteBranchingHead(NodeIndex node, std::uint32_t t)
        {
            if (m_branchingHead != 0 && t == m_branchingAt)
                m_branching = node;
        }

        // A "{" that stands where no block word is may still be a block the
        // script shares between heads: right after the endif or end_random of
        // branches that each give a head without one, or first in a branch of
        // the if or random block that follows a head. It becomes a command
        // node of its own, named after the (first) head, whose first word is
        // its "{"; the heads point at it through their openBrace.
        bool SharedBlock(std::uint32_t t)
        {
            NodeIndex head = 0;
            const NodeIndex top = m_stack.back();
            const Node &frame = m_tree.nodes[top];
            if (m_branching != 0 && (frame.kind == NodeKind::Branch || frame.kind == NodeKind::Chance)
                && frame.parent == m_branching && frame.childCount == 0) {
                head = m_branchingHead;
            } else if (m_lastClosed != 0 && NextLive(m_tree.nodes[m_lastClosed].closeToken + 1) == t) {
                for (NodeIndex i = m_lastClosed + 1; i < m_tree.nodes.size(); ++i) {
                    Node &n = m_tree.nodes[i];
                    const CommandInfo *command = n.Command();
                    if (command && command->block && n.openBrace == kNone) {
                        n.openBrace = t;
                        head = head ? head : i;
                    }
                }
            }
            if (head == 0)
                return false;
            if (m_tree.nodes[head].openBrace == kNone)
                m_tree.nodes[head].openBrace = t;
            const std::uint16_t name = m_tree.nodes[head].name;
            const NodeIndex node = Add(NodeKind::Command, t);
            m_tree.nodes[node].name = name;
            m_tree.nodes[node].openBrace = t;
            Push(node);
            return true;
        }

        void Attribute(std::uint32_t t, const AttributeInfo *attribute, bool aliased)
        {
            const NodeIndex node = Add(NodeKind::Attribute, t);
            m_tree.nodes[node].name = m_statementName;
            m_tree.nodes[node].aliased = aliased;
            ReadArguments(node, attribute->args);
        }

        void Keyword(std::uint32_t t, const KeywordInfo *keyword, bool aliased)
        {
            const std::string_view name = keyword->name;
            if (name.starts_with('#'))
                return Directive(t, keyword);
            if (name == "if")
                return If(t, keyword);
            if (name == "elseif" || name == "else")
                return ElseBranch(t, keyword);
            if (name == "endif")
                return EndIf(t, keyword);
            if (name == "start_random") {
                const NodeIndex node = Add(NodeKind::Random, t);
                m_tree.nodes[node].name = m_statementName;
                m_tree.nodes[node].aliased = aliased;
                NoteBranchingHead(node, t);
                Push(node);
                return;
            }
            if (name == "percent_chance")
                return Chance(t, keyword);
            if (name == "end_random")
                return EndRandom(t, keyword);
            if (name == "}")
                return CloseBrace(t, keyword);
            if (SharedBlock(t))
                return;
            // "{" with no block word before it.
            const NodeIndex node = Add(NodeKind::Unknown, t);
            m_tree.nodes[node].name = m_statementName;
            m_tree.nodes[node].openBrace = t;
            Push(node);
        }

        void Directive(std::uint32_t t, const KeywordInfo *keyword)
        {
            const NodeIndex node = Add(NodeKind::Directive, t);
            m_tree.nodes[node].name = m_statementName;
            const std::string_view name = keyword->name;
            if (name == "#include_drs")
                m_tree.includesBuiltIn = true;
            if (name == "#include_drs") {
                // The number after the file is only there in classic built-in scripts.
                ReadArguments(node, keyword->args.first(1));
                const std::uint32_t n = NextLive(m_next);
                if (m_tree.nodes[node].argCount == 1 && n < m_tokens.size() && ParseWholeNumber(Text(n))) {
                    AddArgument(node, n, ArgKind::Int);
                    Finish(node);
                }
            } else {
                ReadArguments(node, keyword->args);
            }
            if (name == "#define" || name == "#const")
                Define(node, name == "#const" ? DefinitionKind::Const : DefinitionKind::Define);
        }

        void Define(NodeIndex node, DefinitionKind kind)
        {
            const std::span<const Argument> args = m_tree.Args(m_tree.nodes[node]);
            if (args.empty())
                return;
            Definition definition;
            definition.nameToken = args[0].firstToken;
            definition.name = std::string(Text(definition.nameToken));
            definition.kind = kind;
            definition.node = node;
            if (kind == DefinitionKind::Const && args.size() > 1 && args[1].tokenCount == 1) {
                const std::string_view value = Text(args[1].firstToken);
                if (const NumberWord number = ReadNumberWord(value);
                    number.form == NumberForm::Whole || number.form == NumberForm::Decimal) {
                    definition.hasNumber = true;
                    definition.number = number.value;
                } else if (const auto known = m_numbers.find(value); known != m_numbers.end()) {
                    definition.hasNumber = true;
                    definition.number = known->second;
                } else if (const ConstantInfo *constant = tables::FindConstant(value)) {
                    definition.hasNumber = true;
                    definition.number = constant->value;
                }
            }
            const std::string_view name = Text(definition.nameToken);
            m_defined.Insert(name, 0);
            if (definition.hasNumber) {
                m_numbers[name] = definition.number;
                const double whole = std::floor(definition.number);
                if (whole == definition.number && std::abs(whole) < 1e9)
                    m_aliases[name] = static_cast<int>(whole);
                else
                    m_aliases.erase(name);
            } else {
                m_numbers.erase(name);
                m_aliases.erase(name);
            }
            m_tree.definitions.push_back(std::move(definition));
        }

        void If(std::uint32_t t, const KeywordInfo *keyword)
        {
            const NodeIndex node = Add(NodeKind::If, t);
            m_tree.nodes[node].name = m_statementName;
            NoteBranchingHead(node, t);
            Push(node);
            const NodeIndex branch = Add(NodeKind::Branch, t);
            m_tree.nodes[branch].name = m_statementName;
            ReadArguments(branch, keyword->args);
            Push(branch);
        }

        void ElseBranch(std::uint32_t t, const KeywordInfo *keyword)
        {
            const std::size_t depth = Innermost(Branch);
            if (depth == 0) {
                const NodeIndex node = Add(NodeKind::Unknown, t);
                m_tree.nodes[node].name = m_statementName;
                ReadArguments(node, keyword->args);
                return;
            }
            PopAbove(depth - 1);  // the previous branch ends here
            const NodeIndex branch = Add(NodeKind::Branch, t);
            m_tree.nodes[branch].name = m_statementName;
            ReadArguments(branch, keyword->args);
            Push(branch);
        }

        void EndIf(std::uint32_t t, const KeywordInfo *keyword)
        {
            const std::size_t depth = Innermost(Branch);
            if (depth == 0)
                return Unknown(t, keyword);
            PopAbove(depth - 1);
            m_next = t + 1;
            Closed(t);
        }

        // Closes the if or random block on top of the stack with `t`.
        void Closed(std::uint32_t t)
        {
            const NodeIndex node = m_stack.back();
            m_tree.nodes[node].closeToken = t;
            Pop();
            m_lastClosed = node;
            if (node == m_branching)
                m_branching = m_branchingHead = 0;
        }

        void Chance(std::uint32_t t, const KeywordInfo *keyword)
        {
            const NodeIndex top = m_stack.back();
            if (m_tree.nodes[top].kind == NodeKind::Chance)
                Pop();
            const bool inRandom = m_tree.nodes[m_stack.back()].kind == NodeKind::Random;
            const NodeIndex node = Add(NodeKind::Chance, t);
            m_tree.nodes[node].name = m_statementName;
            ReadArguments(node, keyword->args);
            if (inRandom)
                Push(node);
        }

        void EndRandom(std::uint32_t t, const KeywordInfo *keyword)
        {
            const std::size_t depth = Innermost(Random);
            if (depth == 0)
                return Unknown(t, keyword);
            PopAbove(depth);
            m_next = t + 1;
            Closed(t);
        }

        void CloseBrace(std::uint32_t t, const KeywordInfo *keyword)
        {
            const std::size_t depth = Innermost(Block);
            if (depth == 0)
                return Unknown(t, keyword);
            PopAbove(depth);
            m_next = t + 1;
            m_tree.nodes[m_stack.back()].closeToken = t;
            Pop();
        }

        // Uses of the script's own names: if tests, and argument words that a
        // #define or #const names anywhere in the script.
        void ResolveReferences()
        {
            WordTable first;  // each name's first definition
            for (std::size_t i = 0; i < m_tree.definitions.size(); ++i)
                first.Insert(m_tree.definitions[i].name, static_cast<std::uint32_t>(i));
            for (const Node &node : m_tree.nodes) {
                const bool test = node.kind == NodeKind::Branch || (node.kind == NodeKind::Unknown && node.Keyword());
                const std::span<const Argument> args = m_tree.Args(node);
                for (std::size_t a = 0; a < args.size(); ++a) {
                    const Argument &arg = args[a];
                    const bool defines = node.kind == NodeKind::Directive && a == 0;
                    if (defines || arg.expected == ArgKind::File)
                        continue;
                    for (std::uint32_t t = arg.firstToken; t < arg.firstToken + arg.tokenCount; ++t) {
                        if (m_tokens[t].kind != TokenKind::Word)
                            continue;
                        if (const std::uint32_t *found = first.Find(Text(t)))
                            m_tree.references.push_back({t, static_cast<std::int32_t>(*found)});
                        else if (test && arg.expected == ArgKind::Label)
                            m_tree.references.push_back({t, -1});
                    }
                }
            }
        }

        const NameIndex &m_names = NameIndex::Instance();
        mutable NameCache m_cache;
        std::string_view m_script;
        SyntaxTree &m_tree;
        const std::vector<Token> &m_tokens;
        std::vector<NodeIndex> m_stack;
        std::array<std::vector<std::size_t>, FrameKinds> m_frames;
        std::uint32_t m_next = 0;  // the first token not yet consumed
        mutable std::uint32_t m_lastLookup = kNone;
        mutable const NameEntry *m_lastEntry = nullptr;
        std::uint32_t m_section = kNone;
        std::uint16_t m_statementName = 0;  // the entry of the statement being read
        std::unordered_map<std::string_view, int> m_aliases;  // #const names with a whole value
        std::unordered_map<std::string_view, double> m_numbers;  // #const names with a number
        WordTable m_defined;  // every name defined so far
        // Shared blocks: the if or random block closed last, and a block head
        // followed by an if or random block (at m_branchingAt, made as
        // m_branching) whose branches give it its block.
        NodeIndex m_lastClosed = 0;
        NodeIndex m_branchingHead = 0;
        std::uint32_t m_branchingAt = kNone;
        NodeIndex m_branching = 0;
    };

}  // namespace

SyntaxTree Parser::Parse(std::string_view script)
{
    return Parse(script, Lexer::Lex(script));
}

SyntaxTree Parser::Parse(std::string_view script, LexResult lex)
{
    SyntaxTree tree;
    tree.lex = std::move(lex);
    ParserState(script, tree).Run();
    return tree;
}

}  // namespace rms
