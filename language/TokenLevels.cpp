#include "language/TokenLevels.h"

#include <algorithm>

namespace rms {
namespace {

    // How many levels deeper a node's children stand than the node.
    std::uint32_t InnerSteps(const Node &node)
    {
        switch (node.kind) {
        case NodeKind::Branch:
        case NodeKind::Random:
        case NodeKind::Chance:
            return 1;
        default:
            return node.openBrace != kNone ? 1 : 0;
        }
    }

    // The first token of a node's contents: after its "{", or after its
    // word and arguments.
    std::uint32_t ContentBegin(const SyntaxTree &tree, const Node &node)
    {
        if (node.openBrace != kNone)
            return node.openBrace + 1;
        const std::span<const Argument> args = tree.Args(node);
        return args.empty() ? node.firstToken + 1 : args.back().firstToken + args.back().tokenCount;
    }

}  // namespace

TokenLevels::TokenLevels(const SyntaxTree &tree)
    : m_tree(tree)
    , m_levels(tree.lex.tokens.size(), 0)
{
    // Every token gets the depth of the node contents it lies in, from
    // differences summed in one sweep; the tree's own words then get their
    // statement's level exactly.
    const std::size_t count = m_levels.size();
    std::vector<std::int32_t> steps(count + 1, 0);
    std::vector<std::uint32_t> nodeLevels(tree.nodes.size(), 0);
    // Parents come before their children in the node array.
    for (NodeIndex n = 1; n < tree.nodes.size(); ++n) {
        const Node &node = tree.nodes[n];
        const Node &parent = tree.nodes[node.parent];
        nodeLevels[n] = std::min(nodeLevels[node.parent] + InnerSteps(parent), kMaxLevel);
        const std::uint32_t inner = InnerSteps(node);
        if (inner == 0)
            continue;
        const std::uint32_t begin = ContentBegin(tree, node);
        const std::uint32_t end = std::min<std::uint32_t>(node.closeToken != kNone ? node.closeToken : node.endToken,
                                                          static_cast<std::uint32_t>(count));
        if (begin < end) {
            steps[begin] += static_cast<std::int32_t>(inner);
            steps[end] -= static_cast<std::int32_t>(inner);
        }
    }
    std::int64_t depth = 0;
    for (std::size_t t = 0; t < count; ++t) {
        depth += steps[t];
        m_levels[t] = static_cast<std::uint32_t>(std::clamp<std::int64_t>(depth, 0, kMaxLevel));
    }
    for (NodeIndex n = 1; n < tree.nodes.size(); ++n) {
        const Node &node = tree.nodes[n];
        const std::uint32_t level = nodeLevels[n];
        const bool braceOnly = node.openBrace == node.firstToken;
        m_levels[node.firstToken] = level | kStructuralBit | (braceOnly ? 0 : kStatementBit);
        if (node.openBrace != kNone && !braceOnly)
            m_levels[node.openBrace] = level | kStructuralBit;
        if (node.closeToken != kNone)
            m_levels[node.closeToken] = level | kStructuralBit | kStatementBit;
    }
}

std::uint32_t TokenLevels::LineLevel(std::uint32_t t) const
{
    const std::uint32_t value = m_levels[t];
    const std::uint32_t level = value & kLevelMask;
    const bool continued = !(value & kStructuralBit) && m_tree.lex.tokens[t].kind == TokenKind::Word;
    return std::min(continued ? level + 1 : level, kMaxLevel);
}

}  // namespace rms
