/*
 * Builds two editor views from a parsed script. The first is an outline tree of sections,
 * commands, definitions and if/random blocks, with their branches. The second is a list of line
 * ranges that can fold. OutlineBuilder recurses through branches only up to
 * Outline::kDeepestLevels. FoldCollector walks every level with a stack of its own, then adds
 * block comments and sorts its ranges. Both read node offsets and tokens from the SyntaxTree and
 * do not change it.
 */
#include "language/Outline.h"

#include <algorithm>
#include <optional>
#include <span>

namespace rms {
namespace {

    const std::string kDeeperNotShown =
        "nesting deeper than " + std::to_string(Outline::kDeepestLevels) + " levels is not shown";

    class OutlineBuilder {
    public:
        OutlineBuilder(std::string_view script, const SyntaxTree &tree)
            : m_script(script)
            , m_tree(tree)
        {
            // The node indices are sorted here so that IsDefinition can binary-search them for
            // each directive.
            m_definitionNodes.reserve(tree.definitions.size());
            for (const Definition &definition : tree.definitions) {
                m_definitionNodes.push_back(definition.node);
            }
            std::sort(m_definitionNodes.begin(), m_definitionNodes.end());
        }

        // Items for a run of sibling statements at a level of the outline; a
        // section header takes the statements after it, up to the next
        // header, as its children.
        std::vector<OutlineItem> Items(std::span<const NodeIndex> nodes, std::size_t level) const
        {
            std::vector<OutlineItem> items;
            // Points into `items`, which only grows when a new header replaces this pointer or
            // while it is still null, so the pointer never dangles.
            OutlineItem *section = nullptr;
            for (const NodeIndex index : nodes) {
                const Node &node = m_tree.nodes[index];
                if (node.kind == NodeKind::SectionHeader) {
                    items.push_back(Item(OutlineKind::Section, index));
                    section = &items.back();
                    continue;
                }
                // Statements after a header sit one level below it; those before any header stay
                // at this level.
                auto item = ItemFor(index, section ? level + 1 : level);
                if (!item) {
                    continue;
                }
                if (section) {
                    // The section's range grows to cover each child it takes.
                    section->end = item->end;
                    section->children.push_back(*std::move(item));
                } else {
                    items.push_back(*std::move(item));
                }
            }
            return items;
        }

    private:
        std::optional<OutlineItem> ItemFor(NodeIndex index, std::size_t level) const
        {
            const Node &node = m_tree.nodes[index];
            switch (node.kind) {
            case NodeKind::Command: {
                OutlineItem item = Item(OutlineKind::Command, index);
                item.detail = BlockDetail(node);
                return item;
            }
            // Only directives listed among the tree's definitions appear; other directives are
            // left out.
            case NodeKind::Directive:
                if (!IsDefinition(index)) {
                    return std::nullopt;
                }
                return Item(OutlineKind::Definition, index);
            case NodeKind::If:
            case NodeKind::Random: {
                OutlineItem item = Item(node.kind == NodeKind::If ? OutlineKind::If : OutlineKind::Random, index);
                const std::span<const NodeIndex> branches = m_tree.Children(node);
                // The If item takes the text of its first branch as its label.
                if (node.kind == NodeKind::If && !branches.empty()) {
                    item.label = StatementText(branches.front());
                }
                // Children other than Branch and Chance nodes are skipped.
                for (const NodeIndex branch : branches) {
                    const Node &child = m_tree.nodes[branch];
                    if (child.kind != NodeKind::Branch && child.kind != NodeKind::Chance) {
                        continue;
                    }
                    OutlineItem branchItem =
                        Item(child.kind == NodeKind::Branch ? OutlineKind::Branch : OutlineKind::Chance, branch);
                    // The branch sits at level + 1 and its statements at level + 2. Below the
                    // deepest level the branch keeps no children, and the detail marks that some
                    // were cut.
                    if (level + 2 < Outline::kDeepestLevels) {
                        branchItem.children = Items(m_tree.Children(child), level + 2);
                    } else if (!m_tree.Children(child).empty()) {
                        branchItem.detail = kDeeperNotShown;
                    }
                    item.children.push_back(std::move(branchItem));
                }
                return item;
            }
            case NodeKind::Script:
            case NodeKind::SectionHeader:
            case NodeKind::Attribute:
            case NodeKind::Branch:
            case NodeKind::Chance:
            case NodeKind::Unknown:
                return std::nullopt;
            }
            // Reached only for a kind value outside the listed enumerators.
            return std::nullopt;
        }

        bool IsDefinition(NodeIndex index) const
        {
            return std::binary_search(m_definitionNodes.begin(), m_definitionNodes.end(), index);
        }

        OutlineItem Item(OutlineKind kind, NodeIndex index) const
        {
            const Node &node = m_tree.nodes[index];
            OutlineItem item;
            item.kind = kind;
            item.label = StatementText(index);
            item.begin = m_tree.BeginOffset(index);
            item.end = m_tree.EndOffset(index);
            // The selection covers only the statement's first word, while begin and end cover the
            // whole statement.
            const Token &word = m_tree.lex.tokens[node.firstToken];
            item.selectionBegin = word.begin;
            item.selectionEnd = word.end;
            return item;
        }

        // The statement's word and its arguments: "create_object GOLD".
        std::string StatementText(NodeIndex index) const
        {
            const Node &node = m_tree.nodes[index];
            std::string text(m_tree.lex.tokens[node.firstToken].Text(m_script));
            for (const Argument &arg : m_tree.Args(node)) {
                for (std::uint32_t i = 0; i < arg.tokenCount; ++i) {
                    // A space goes before the first token of each argument only, so the tokens of
                    // one argument are joined without spaces.
                    text += i == 0 ? " " : "";
                    text += m_tree.lex.tokens[arg.firstToken + i].Text(m_script);
                }
            }
            return text;
        }

        // What tells one land from another: the first attribute in the block
        // that names a terrain ("terrain_type WATER").
        std::string BlockDetail(const Node &node) const
        {
            for (const NodeIndex child : m_tree.Children(node)) {
                const Node &attribute = m_tree.nodes[child];
                // The table's entry for the attribute must take a terrain as its first argument,
                // and the script must actually give it an argument.
                if (attribute.kind == NodeKind::Attribute && attribute.Attribute()
                    && !attribute.Attribute()->args.empty()
                    && attribute.Attribute()->args.front().kind == ArgKind::Terrain && !m_tree.Args(attribute).empty()) {
                    return StatementText(child);
                }
            }
            return std::string();
        }

        std::string_view m_script;
        const SyntaxTree &m_tree;
        // Searched for every directive: a script may define thousands of names.
        std::vector<NodeIndex> m_definitionNodes;
    };

    // Gathers foldable line ranges: sections, braced commands, random blocks, if/random branches
    // and block comments.
    class FoldCollector {
    public:
        explicit FoldCollector(const SyntaxTree &tree)
            : m_tree(tree)
        {
        }

        void Add(std::uint32_t beginLine, std::uint32_t endLine, bool comment = false)
        {
            // A range within one line cannot fold and is dropped; later code relies on this for
            // branches that start and end on the same line.
            if (endLine > beginLine) {
                m_folds.push_back({beginLine, endLine, comment});
            }
        }

        // Maps a token's begin offset to its line through the tree's line table.
        std::uint32_t LineOf(std::uint32_t token) const { return LineAt(m_tree.lex.tokens[token].begin); }
        std::uint32_t LineAt(std::uint32_t offset) const { return m_tree.lex.lines.Position(offset).line; }
        // The line of a node's last token.
        std::uint32_t LastLine(NodeIndex index) const { return LineOf(m_tree.nodes[index].endToken - 1); }

        // Every run of siblings below `top`, kept on a stack of its own: a
        // call per level of nesting would overflow on deep scripts.
        void Walk(std::span<const NodeIndex> top)
        {
            // Runs of siblings are handled last-in, first-out, so the ranges come out unordered
            // until Take sorts them.
            m_pending.push_back(top);
            while (!m_pending.empty()) {
                const std::span<const NodeIndex> nodes = m_pending.back();
                m_pending.pop_back();
                Nodes(nodes);
            }
        }

        void Nodes(std::span<const NodeIndex> nodes)
        {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                const Node &node = m_tree.nodes[nodes[i]];
                if (node.kind == NodeKind::SectionHeader) {
                    // A section runs to the statement before the next header.
                    std::size_t last = i;
                    // For example, a header at index 2 followed by two statements and then another
                    // header gives `last` = 4.
                    while (last + 1 < nodes.size()
                           && m_tree.nodes[nodes[last + 1]].kind != NodeKind::SectionHeader) {
                        ++last;
                    }
                    Add(LineOf(node.firstToken), LastLine(nodes[last]));
                }
                Statement(nodes[i]);
            }
        }

        void Statement(NodeIndex index)
        {
            const Node &node = m_tree.nodes[index];
            // LastLine reads endToken - 1, so a node without tokens, or one ending at token 0, is
            // skipped.
            if (node.firstToken == kNone || node.endToken == kNone || node.endToken == 0) {
                return;
            }
            switch (node.kind) {
            case NodeKind::Command:
                // Only a command with an opening brace folds, but its children are queued either
                // way; with none, the span is empty.
                if (node.openBrace != kNone) {
                    Add(LineOf(node.firstToken), LastLine(index));
                }
                m_pending.push_back(m_tree.Children(node));
                break;
            case NodeKind::Random:
                // A random block folds as a whole and then, like an if, also folds each branch; an
                // if block itself does not fold.
                Add(LineOf(node.firstToken), LastLine(index));
                [[fallthrough]];
            case NodeKind::If: {
                // Each branch folds up to the line before the next one starts.
                const std::span<const NodeIndex> branches = m_tree.Children(node);
                for (std::size_t i = 0; i < branches.size(); ++i) {
                    const NodeIndex branch = branches[i];
                    const std::uint32_t begin = LineOf(m_tree.nodes[branch].firstToken);
                    std::uint32_t end = LastLine(branch);
                    if (i + 1 < branches.size()) {
                        const std::uint32_t next = LineOf(m_tree.nodes[branches[i + 1]].firstToken);
                        end = next > begin ? next - 1 : begin;
                    } else if (node.closeToken != kNone) {
                        // The last branch ends on the line before the closing token; without one
                        // it runs to its own last token.
                        const std::uint32_t close = LineOf(node.closeToken);
                        end = close > begin ? close - 1 : begin;
                    }
                    Add(begin, end);
                    m_pending.push_back(m_tree.Children(branch));
                }
                break;
            }
            default:
                break;
            }
        }

        void Comments()
        {
            std::uint32_t depth = 0;
            std::uint32_t openLine = 0;
            const std::vector<Token> &tokens = m_tree.lex.tokens;
            for (const Token &token : tokens) {
                if (token.kind == TokenKind::CommentOpen) {
                    if (depth++ == 0) {
                        openLine = LineAt(token.begin);
                    }
                } else if (token.kind == TokenKind::CommentClose && depth > 0 && --depth == 0) {
                    Add(openLine, LineAt(token.begin), true);
                }
            }
            // An unclosed comment folds up to the line of the script's last token.
            if (depth > 0 && !tokens.empty()) {
                Add(openLine, LineAt(tokens.back().begin), true);
            }
        }

        std::vector<FoldRange> Take()
        {
            // Sorted by first line, with the longer range first on a shared first line, so an
            // enclosing range comes before the ranges inside it.
            std::sort(m_folds.begin(), m_folds.end(), [](const FoldRange &a, const FoldRange &b) {
                return a.beginLine != b.beginLine ? a.beginLine < b.beginLine : a.endLine > b.endLine;
            });
            // Moving the list out leaves the collector's own list moved-from, so this is the last
            // call.
            return std::move(m_folds);
        }

    private:
        const SyntaxTree &m_tree;
        std::vector<FoldRange> m_folds;
        std::vector<std::span<const NodeIndex>> m_pending;
    };

}  // namespace

std::vector<OutlineItem> Outline::Build(std::string_view script, const SyntaxTree &tree)
{
    return OutlineBuilder(script, tree).Items(tree.Children(tree.Root()), 0);
}

// The script text is not needed: fold ranges come from token offsets and the tree's line table
// alone.
std::vector<FoldRange> Outline::Folds(std::string_view, const SyntaxTree &tree)
{
    FoldCollector folds(tree);
    folds.Walk(tree.Children(tree.Root()));
    folds.Comments();
    return folds.Take();
}

}  // namespace rms
