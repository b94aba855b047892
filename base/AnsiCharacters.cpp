/*
 * Converts between the bytes of the 8-bit code page and their characters. A byte outside 0x80 to
 * 0x9F maps to the character of the same number. The 32 bytes in that range go through
 * kHighControlRange, indexed one way and searched the other.
 */
#include "base/AnsiCharacters.h"

#include <array>
#include <cstddef>

namespace {

// Characters of bytes 0x80 to 0x9F; the unassigned ones keep their own number.
constexpr std::array<char16_t, 32> kHighControlRange = {
    u'\u20AC',
    u'\u0081',
    u'\u201A',
    u'\u0192',
    u'\u201E',
    u'\u2026',
    u'\u2020',
    u'\u2021',
    u'\u02C6',
    u'\u2030',
    u'\u0160',
    u'\u2039',
    u'\u0152',
    u'\u008D',
    u'\u017D',
    u'\u008F',
    u'\u0090',
    u'\u2018',
    u'\u2019',
    u'\u201C',
    u'\u201D',
    u'\u2022',
    u'\u2013',
    u'\u2014',
    u'\u02DC',
    u'\u2122',
    u'\u0161',
    u'\u203A',
    u'\u0153',
    u'\u009D',
    u'\u017E',
    u'\u0178',
};

constexpr unsigned char kFirstHigh = 0x80;
constexpr unsigned char kLastHigh = 0x9F;

}  // namespace

char16_t AnsiCharacterOf(unsigned char byte)
{
    // A byte in the high control range indexes the table from its start: byte 0x85 reads entry 5.
    if (byte >= kFirstHigh && byte <= kLastHigh)
        return kHighControlRange[byte - kFirstHigh];
    return byte;
}

std::optional<char> AnsiByteOf(char32_t character)
{
    // Characters from 0x80 to 0x9F are not their own byte, because those bytes stand for the
    // table's characters, so they fall through to the search like any other.
    const bool latin1 = character < kFirstHigh || (character > kLastHigh && character <= 0xFF);
    if (latin1)
        return static_cast<char>(character);
    // A hit at index i gives back byte 0x80 + i, so a character at index 2 returns 0x82.
    for (std::size_t i = 0; i < kHighControlRange.size(); ++i) {
        if (kHighControlRange[i] == character)
            return static_cast<char>(kFirstHigh + i);
    }
    return std::nullopt;
}
