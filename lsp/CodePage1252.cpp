#include "lsp/CodePage1252.h"

#include <array>

namespace lsp {
namespace {

    // The row 0x80-0x9F; the rest of the code page is Latin-1.
    constexpr std::array<char16_t, 32> kRow80 = {
        0x20AC,
        0x0081,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0x008D,
        0x017D,
        0x008F,
        0x0090,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0x009D,
        0x017E,
        0x0178,
    };

    void AppendUtf8(std::string &out, char32_t c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // Decodes one UTF-8 sequence at `at`; returns its length, or 0 when broken.
    std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t &c)
    {
        const auto lead = static_cast<unsigned char>(s[at]);
        std::size_t length = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
            return 1;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            return 0;
        }
        if (at + length > s.size()) {
            return 0;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(s[at + i]);
            if ((next & 0xC0) != 0x80) {
                return 0;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return 0;
        }
        return length;
    }

}  // namespace

char32_t CodePage1252::ToUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kRow80[byte - 0x80] : byte;
}

bool CodePage1252::FromUnicode(char32_t codePoint, char &byte)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        byte = static_cast<char>(codePoint);
        return true;
    }
    for (std::size_t i = 0; i < kRow80.size(); ++i) {
        if (kRow80[i] == codePoint) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string CodePage1252::ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes) {
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(b)));
    }
    return out;
}

std::string CodePage1252::FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, at, c);
        if (length == 0) {
            out += '?';
            ++at;
            continue;
        }
        char byte = 0;
        if (FromUnicode(c, byte)) {
            out += byte;
        } else {
            out += c >= 0x10000 ? "??" : "?";
        }
        at += length;
    }
    return out;
}

}  // namespace lsp
