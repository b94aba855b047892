#pragma once

#include "language/LineStarts.h"
#include "language/Token.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// The tokens of a whole script.
struct LexResult {
    std::vector<Token> tokens;
    LineStarts lines;
    // Comment depth after the last byte; above 0 when a comment never closes.
    std::uint32_t finalDepth = 0;
    // Index in tokens of the outermost "/*" that never closes, or -1.
    std::int64_t unclosedComment = -1;
    // Indexes of the tokens that begin or end with '/': the only ones that
    // can be or hold a comment mark, so the checker looks at these alone.
    std::vector<std::uint32_t> slashTokens;
};

// Splits script bytes into tokens at ASCII whitespace (space, tab, LF, CR,
// VT, FF); any other byte, NUL and bytes above 127 included, belongs to a
// token. Comments open at a token that is exactly "/*", close at one that is
// exactly "*/", and nest; an unclosed comment runs to the end.
class Lexer {
public:
    static LexResult Lex(std::string_view script);

    // Lexes from byte `begin`, which must be a line start (or the start of
    // the script) with comment depth `depth` there, up to but not including
    // byte `end` (a line start or the script's size). Calls sink(const
    // Token&) for each token and lineStart(std::uint32_t) with the offset of
    // each line start after `begin` (`end` included), in script order, and
    // returns the depth at `end`. Lines end at CR LF, LF or a lone CR. This
    // lets an editor re-lex only the lines an edit touched.
    template <typename Sink, typename LineSink>
    static std::uint32_t LexLines(std::string_view script, std::uint32_t begin, std::uint32_t end,
                                  std::uint32_t depth, Sink &&sink, LineSink &&lineStart);
};

}  // namespace rms

#include "language/LexerImpl.h"
