#pragma once

#include <string>
#include <string_view>

namespace lsp {

// The scripts' fixed 8-bit code page (Windows-1252 style) against the UTF-8
// of the protocol. Every byte maps to one code point of the Basic
// Multilingual Plane, so a byte is always one UTF-16 code unit: columns in
// the script and in the protocol coincide. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of
// the same value, so every byte survives the round trip.
class CodePage1252 {
public:
    static char32_t ToUnicode(unsigned char byte);
    // The byte for a code point, or nothing when the code page lacks it.
    static bool FromUnicode(char32_t codePoint, char &byte);

    static std::string ToUtf8(std::string_view bytes);
    // Characters the code page lacks, and broken UTF-8, become one '?' per
    // UTF-16 code unit they take, so that protocol columns still line up.
    static std::string FromUtf8(std::string_view utf8);
};

}  // namespace lsp
