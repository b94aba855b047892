/*
 * Finds the word token at a cursor offset by binary search over the tree's tokens, which must be
 * in offset order; LiveToken turns the index into a pointer.
 */
#include "lsp/WordAt.h"

#include <algorithm>

namespace lsp {

std::uint32_t WordAt::LiveTokenIndex(const rms::SyntaxTree &tree, std::uint32_t offset)
{
    const std::vector<rms::Token> &tokens = tree.lex.tokens;
    // The first token that ends at or after the offset.
    const auto it = std::lower_bound(tokens.begin(), tokens.end(), offset,
                                     [](const rms::Token &t, std::uint32_t o) { return t.end < o; });
    // Example: with tokens at [0,3) and [5,7), offset 3 gives the first token, but offset 4 gives
    // kNone because the next token begins after it. A non-word token at the offset also gives
    // kNone.
    if (it == tokens.end() || it->begin > offset || it->kind != rms::TokenKind::Word) {
        return rms::kNone;
    }
    return static_cast<std::uint32_t>(it - tokens.begin());
}

const rms::Token *WordAt::LiveToken(const rms::SyntaxTree &tree, std::uint32_t offset)
{
    const std::uint32_t index = LiveTokenIndex(tree, offset);
    return index == rms::kNone ? nullptr : &tree.lex.tokens[index];
}

}  // namespace lsp
