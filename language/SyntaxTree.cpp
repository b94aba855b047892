/*
 * Maps tree nodes to byte ranges of the script and back: BeginOffset and EndOffset read a node's
 * first and last tokens, and NodeAt descends from the root through the children whose ranges hold
 * an offset.
 */
#include "language/SyntaxTree.h"

namespace rms {

std::uint32_t SyntaxTree::BeginOffset(NodeIndex node) const
{
    const Node &n = nodes[node];
    if (n.firstToken == kNone || n.firstToken >= lex.tokens.size())
        return 0;
    return lex.tokens[n.firstToken].begin;
}

std::uint32_t SyntaxTree::EndOffset(NodeIndex node) const
{
    const Node &n = nodes[node];
    if (lex.tokens.empty())
        return 0;
    std::uint32_t last = n.endToken;
    // Without a usable end token, the range shrinks to the statement's own word (firstToken 5
    // gives token 5's end), or covers every token for the root.
    if (last == kNone || last == 0 || last > lex.tokens.size())
        last = n.firstToken == kNone ? static_cast<std::uint32_t>(lex.tokens.size()) : n.firstToken + 1;
    return lex.tokens[last - 1].end;
}

NodeIndex SyntaxTree::NodeAt(std::uint32_t offset) const
{
    NodeIndex current = 0;
    for (;;) {
        NodeIndex inner = kNone;
        for (const NodeIndex child : Children(current)) {
            const std::uint32_t begin = BeginOffset(child);
            if (begin > offset)
                break;  // children are in script order
            if (offset < EndOffset(child))
                inner = child;
        }
        if (inner == kNone)
            return current;
        current = inner;
    }
}

}  // namespace rms
