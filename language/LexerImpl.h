#pragma once

// The body of Lexer::LexLines, included by Lexer.h: a template, so that the
// sink is called without indirection on every token.

namespace rms {

namespace lexer_detail {

    // Space, tab, LF, VT, FF and CR: the only separators.
    inline bool IsSpace(unsigned char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

}  // namespace lexer_detail

template <typename Sink>
std::uint32_t Lexer::LexLines(std::string_view script, std::uint32_t begin, std::uint32_t end,
                              std::uint32_t line, std::uint32_t depth, Sink &&sink)
{
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(script.data());
    if (end > script.size())
        end = static_cast<std::uint32_t>(script.size());
    std::uint32_t pos = begin;
    std::uint32_t lineStart = begin;
    while (pos < end) {
        const unsigned char c = bytes[pos];
        if (c == '\n') {
            lineStart = ++pos;
            ++line;
            continue;
        }
        if (c == '\r') {
            ++pos;
            if (pos < end && bytes[pos] == '\n')
                ++pos;
            lineStart = pos;
            ++line;
            continue;
        }
        if (lexer_detail::IsSpace(c)) {
            ++pos;
            continue;
        }
        const std::uint32_t start = pos;
        while (pos < end && !lexer_detail::IsSpace(bytes[pos]))
            ++pos;
        Token token{start, pos, line, start - lineStart, TokenKind::Word};
        const std::uint32_t length = pos - start;
        if (length == 2 && bytes[start] == '/' && bytes[start + 1] == '*') {
            token.kind = TokenKind::CommentOpen;
            ++depth;
        } else if (depth > 0) {
            if (length == 2 && bytes[start] == '*' && bytes[start + 1] == '/') {
                token.kind = TokenKind::CommentClose;
                --depth;
            } else {
                token.kind = TokenKind::CommentWord;
            }
        }
        sink(token);
    }
    return depth;
}

}  // namespace rms
