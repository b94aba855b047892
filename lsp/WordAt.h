#pragma once

#include "language/SyntaxTree.h"

#include <cstdint>

namespace lsp {

// The live word under a cursor: the token that holds the offset or ends
// right at it (a cursor just after a word is on it), never a comment.
class WordAt {
public:
    static const rms::Token *LiveToken(const rms::SyntaxTree &tree, std::uint32_t offset);
    // Its index in the tree's tokens, or rms::kNone.
    static std::uint32_t LiveTokenIndex(const rms::SyntaxTree &tree, std::uint32_t offset);
};

}  // namespace lsp
