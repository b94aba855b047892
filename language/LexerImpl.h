#pragma once

// The body of Lexer::LexLines, included by Lexer.h: a template, so that the
// sinks are called without indirection on every token and line.

#include "language/WordBytes.h"

#include <array>
#include <bit>

namespace rms {

namespace lexer_detail {

    enum ByteClass : std::uint8_t {
        WordByte,
        Space,  // space, tab, VT, FF
        LineFeed,
        CarriageReturn,
    };

    // Space, tab, LF, VT, FF and CR: the only separators. A table answers
    // in one load what a chain of comparisons answers in several branches.
    inline constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
        std::array<std::uint8_t, 256> classes{};
        for (const unsigned char c : {' ', '\t', '\v', '\f'})
            classes[c] = Space;
        classes['\n'] = LineFeed;
        classes['\r'] = CarriageReturn;
        return classes;
    }();

    // Index of the first of eight bytes, in memory order, that may be below
    // 0x21 (every separator is), or 8. A byte after a real one may be
    // flagged too, never one before: the first flagged byte is exact.
    inline unsigned FirstLowByte(const unsigned char *at)
    {
        constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
        const std::uint64_t bytes = Load8(at);
        const std::uint64_t low = (bytes - 0x21 * kEveryByte) & ~bytes & (0x80 * kEveryByte);
        if (low == 0)
            return 8;
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<unsigned>(std::countr_zero(low)) / 8;
        else
            return static_cast<unsigned>(std::countl_zero(low)) / 8;
    }

    // One past the last byte of the word that goes on at `pos`. Words are
    // scanned eight bytes at a time: separators are the only low bytes that
    // scripts hold.
    inline std::uint32_t WordEnd(const unsigned char *bytes, std::uint32_t pos, std::uint32_t end)
    {
        while (end - pos >= 8) {
            const unsigned skip = FirstLowByte(bytes + pos);
            pos += skip;
            if (skip == 8)
                continue;
            if (kByteClasses[bytes[pos]] != WordByte)
                return pos;
            ++pos;  // a control byte that separates nothing
        }
        while (pos < end && kByteClasses[bytes[pos]] == WordByte)
            ++pos;
        return pos;
    }

}  // namespace lexer_detail

template <typename Sink, typename LineSink>
std::uint32_t Lexer::LexLines(std::string_view script, std::uint32_t begin, std::uint32_t end,
                              std::uint32_t depth, Sink &&sink, LineSink &&lineStart)
{
    using namespace lexer_detail;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(script.data());
    if (end > script.size())
        end = static_cast<std::uint32_t>(script.size());
    std::uint32_t pos = begin;
    while (pos < end) {
        switch (kByteClasses[bytes[pos]]) {
        case Space:
            ++pos;
            continue;
        case LineFeed:
            lineStart(++pos);
            continue;
        case CarriageReturn:
            ++pos;
            if (pos < end && bytes[pos] == '\n')
                ++pos;
            lineStart(pos);
            continue;
        default:
            break;
        }
        const std::uint32_t start = pos;
        pos = WordEnd(bytes, pos + 1, end);
        Token token{start, pos, TokenKind::Word};
        if (pos - start == 2) {
            if (bytes[start] == '/' && bytes[start + 1] == '*') {
                token.kind = TokenKind::CommentOpen;
                ++depth;
            } else if (depth > 0 && bytes[start] == '*' && bytes[start + 1] == '/') {
                token.kind = TokenKind::CommentClose;
                --depth;
            } else if (depth > 0) {
                token.kind = TokenKind::CommentWord;
            }
        } else if (depth > 0) {
            token.kind = TokenKind::CommentWord;
        }
        sink(token);
    }
    return depth;
}

}  // namespace rms
