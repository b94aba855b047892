#include "language/Lexer.h"

namespace rms {

LexResult Lexer::Lex(std::string_view script)
{
    LexResult result;
    // Real scripts average well over six bytes per token; one reservation
    // keeps the vector from growing token by token.
    result.tokens.reserve(script.size() / 6 + 16);
    std::uint32_t depth = 0;
    std::int64_t outerOpen = -1;
    result.finalDepth = LexLines(
        script, 0, static_cast<std::uint32_t>(script.size()), 0,
        [&](const Token &token) {
            if (token.kind == TokenKind::CommentOpen) {
                if (depth++ == 0)
                    outerOpen = static_cast<std::int64_t>(result.tokens.size());
            } else if (token.kind == TokenKind::CommentClose) {
                --depth;
            }
            if (script[token.begin] == '/' || script[token.end - 1] == '/')
                result.slashTokens.push_back(
                    static_cast<std::uint32_t>(result.tokens.size()));
            // Field by field: a whole copy would read back the sink's fresh
            // stores at once, which stalls.
            result.tokens.emplace_back(token.begin, token.end, token.kind);
        },
        [&](std::uint32_t start) { result.lines.Add(start); });
    if (result.finalDepth > 0)
        result.unclosedComment = outerOpen;
    return result;
}

}  // namespace rms
