#pragma once

#include <cstdint>
#include <string_view>

namespace rms {

// What the lexer knows of a token without looking at names: whether it is
// live code or part of a comment.
enum class TokenKind : std::uint8_t {
    Word,  // live code (names, numbers, braces, stray "*/", glued marks)
    CommentOpen,  // exactly "/*": opens a comment or nests one level deeper
    CommentClose,  // exactly "*/" inside a comment: closes one level
    CommentWord,  // any other token inside a comment
};

// A maximal run of non-whitespace bytes. Offsets are byte offsets into the
// script; the lexer's line starts give a token's line and column.
struct Token {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;  // one past the last byte
    TokenKind kind = TokenKind::Word;

    std::string_view Text(std::string_view script) const
    {
        return script.substr(begin, end - begin);
    }
};

// A live word that starts with "/*" or ends with "*/" without being exactly
// one of them: the game takes it for an ordinary word, not a comment mark.
bool IsGluedCommentMark(std::string_view word);

}  // namespace rms
