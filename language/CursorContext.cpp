/*
 * Works out what surrounds a cursor offset: the word being typed, whether it lies in a comment,
 * the statement before it, the argument it would fill, and the enclosing block, if and random
 * nodes. It scans back from the offset to the start of the word, finds the last Word token before
 * that word with a binary search on token start offsets, looks up that token's node, then walks
 * the node's arguments and its chain of parents. The search relies on the tokens being sorted by
 * their begin offsets.
 */
#include "language/CursorContext.h"

#include <algorithm>

namespace rms {
namespace {

    // A word ends only at these characters, so text such as "(A+B" counts as one word.
    bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }

    // Number of tokens that begin before `offset`.
    std::uint32_t TokensBefore(const std::vector<Token> &tokens, std::uint32_t offset)
    {
        const auto it = std::lower_bound(tokens.begin(), tokens.end(), offset,
                                         [](const Token &t, std::uint32_t o) { return t.begin < o; });
        return static_cast<std::uint32_t>(it - tokens.begin());
    }

    // Whether the gap before token `count` lies inside a comment: the depth is
    // 0 at the last live word, so the comment marks after it tell.
    bool InsideComment(const std::vector<Token> &tokens, std::uint32_t count)
    {
        std::int64_t depth = 0;
        for (std::uint32_t i = count; i-- > 0 && tokens[i].kind != TokenKind::Word;) {
            if (tokens[i].kind == TokenKind::CommentOpen) {
                ++depth;
            } else if (tokens[i].kind == TokenKind::CommentClose) {
                --depth;
            }
        }
        return depth > 0;
    }

    // A math expression "(A + B" whose closing parenthesis is not typed yet.
    bool IsOpenExpression(std::string_view script, const std::vector<Token> &tokens,
                          const Argument &arg, std::uint32_t lastToken)
    {
        // For an argument "(A + B" with the cursor after B, the first text starts with '(' and the
        // last lacks ')', so the cursor still belongs to this argument.
        const std::string_view first = tokens[arg.firstToken].Text(script);
        const std::string_view last = tokens[lastToken].Text(script);
        return first.starts_with('(') && !last.ends_with(')');
    }

    std::uint32_t SectionOf(const SyntaxTree &tree, NodeIndex index)
    {
        const Node &node = tree.nodes[index];
        // A section header takes the section it names, found by pointer difference within
        // tables::Sections(); any other node uses its stored sectionIndex.
        if (node.kind == NodeKind::SectionHeader && node.Section()) {
            return static_cast<std::uint32_t>(node.Section() - tables::Sections().data());
        }
        return node.sectionIndex;
    }

}  // namespace

// A node with no command, attribute or keyword entry has no argument specs and yields an empty
// span.
std::span<const ArgSpec> ArgSpecsOf(const Node &node)
{
    if (node.Command()) {
        return node.Command()->args;
    }
    if (node.Attribute()) {
        return node.Attribute()->args;
    }
    if (node.Keyword()) {
        return node.Keyword()->args;
    }
    return {};
}

CursorContext CursorContext::At(std::string_view script, const SyntaxTree &tree,
                                std::uint32_t offset)
{
    CursorContext context;
    // An offset past the end acts as the end of the script.
    offset = std::min<std::uint32_t>(offset, static_cast<std::uint32_t>(script.size()));
    std::uint32_t begin = offset;
    while (begin > 0 && !IsSpace(script[begin - 1])) {
        --begin;
    }
    context.wordBegin = begin;
    context.prefix = script.substr(begin, offset - begin);

    const std::vector<Token> &tokens = tree.lex.tokens;
    const std::uint32_t before = TokensBefore(tokens, begin);
    context.inComment = InsideComment(tokens, before);
    if (context.inComment) {
        return context;
    }
    std::uint32_t previous = before;
    while (previous > 0 && tokens[previous - 1].kind != TokenKind::Word) {
        --previous;
    }
    // No word precedes the cursor, so the defaults stand: statement start, no section, no block.
    if (previous == 0) {
        return context;
    }
    const std::uint32_t prev = previous - 1;
    context.previousToken = prev;
    context.statement = tree.NodeAt(tokens[prev].begin);
    context.section = SectionOf(tree, context.statement);

    const Node &node = tree.nodes[context.statement];
    // Once the previous word is at or after the open brace, the cursor is in the body, not in the
    // arguments.
    const bool inBlock = node.openBrace != kNone && prev >= node.openBrace;
    if (!inBlock && node.firstToken != kNone && prev >= node.firstToken) {
        const std::span<const ArgSpec> specs = ArgSpecsOf(node);
        std::uint32_t index = 0;
        std::uint32_t lastArgToken = node.firstToken;
        for (const Argument &arg : tree.Args(node)) {
            if (arg.firstToken > prev) {
                break;
            }
            lastArgToken = arg.firstToken + arg.tokenCount - 1;
            if (prev <= lastArgToken && IsOpenExpression(script, tokens, arg, prev)) {
                break;  // still inside this argument
            }
            ++index;
        }
        // index counts the arguments that ended at or before prev, so the cursor fills the next
        // one. With the name at token 3 and the arguments at 4 and 5: prev 3 gives argument 0,
        // prev 4 gives 1, and prev 5 gives 2 only if there are three specs; otherwise no argument
        // is set.
        if (prev <= lastArgToken && index < specs.size()) {
            context.argument = index;
            context.argSpecs = specs;
        }
    }

    // Walks outward from the statement; each field is set only while it is still kNone, so the
    // innermost match wins. A node counts as open while its close token is missing or comes after
    // prev.
    for (NodeIndex at = context.statement; at != kNone; at = tree.nodes[at].parent) {
        const Node &outer = tree.nodes[at];
        if (outer.kind == NodeKind::Command && context.block == kNone && outer.openBrace != kNone
            && outer.openBrace <= prev && (outer.closeToken == kNone || prev < outer.closeToken)) {
            context.block = at;
        }
        const bool open = outer.closeToken == kNone || prev < outer.closeToken;
        if (outer.kind == NodeKind::If && context.openIf == kNone && open) {
            context.openIf = at;
        }
        if (outer.kind == NodeKind::Random && context.openRandom == kNone && open) {
            context.openRandom = at;
        }
    }
    return context;
}

}  // namespace rms
