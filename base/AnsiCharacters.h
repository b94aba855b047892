#pragma once

#include <optional>

// The one fixed 8-bit code page the program keeps text in, in the
// Windows-1252 style: bytes 0x00-0x7F and 0xA0-0xFF are the Latin-1
// characters, 0x80-0x9F the typographic characters of that page (the euro
// sign, curly quotes, dashes, ...), and the five bytes that page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) the control characters of the same
// number. Every byte thus has a character and comes back unchanged.

// The character of a byte.
char16_t AnsiCharacterOf(unsigned char byte);

// The byte of a character, or nothing when the page has none for it.
std::optional<char> AnsiByteOf(char32_t character);
