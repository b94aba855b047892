/*
 * Converts between the scripts' single-byte code page and UTF-8 one character at a time, taking
 * the byte-to-code-point mapping from AnsiCharacterOf and AnsiByteOf. ToUtf8 cannot fail. FromUtf8
 * decodes each UTF-8 sequence and rejects truncated, overlong, surrogate and out-of-range ones.
 * Where no byte fits, it writes '?' placeholders instead.
 */
#include "lsp/CodePage1252.h"

#include "base/AnsiCharacters.h"

namespace lsp {
namespace {

    void AppendUtf8(std::string &out, char32_t c)
    {
        // Only code points below 0x10000 are handled, and the input comes only from ToUnicode. For
        // example, 0xE9 becomes 0xC0|(0xE9>>6)=0xC3, then 0x80|(0xE9&0x3F)=0xA9.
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
            // The minimum rejects overlong forms. For example, C0 80 decodes to 0, which is below
            // 0x80, so 0 is returned.
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            return 0;
        }
        // A sequence cut off by the end of the string counts as broken.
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
        // UTF-16 surrogates and values past 0x10FFFF are not characters, so they are refused even
        // when well formed.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return 0;
        }
        return length;
    }

}  // namespace

char32_t CodePage1252::ToUnicode(unsigned char byte)
{
    return AnsiCharacterOf(byte);
}

bool CodePage1252::FromUnicode(char32_t codePoint, char &byte)
{
    const std::optional<char> found = AnsiByteOf(codePoint);
    if (found)
        byte = *found;
    return found.has_value();
}

std::string CodePage1252::ToUtf8(std::string_view bytes)
{
    std::string out;
    // Bytes from 0x80 up take two or three UTF-8 bytes, so the extra eighth is only a guess at how
    // many there are.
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
        // Only one byte is skipped, so the next byte is tried as a lead byte. A broken three-byte
        // sequence can therefore yield up to three '?'.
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
