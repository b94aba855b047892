/*
 * Maps text between bytes and characters through AnsiCharacterOf and AnsiByteOf, one character per
 * byte in each direction.
 */
#include "framework/AnsiCodePage.h"

#include "base/AnsiCharacters.h"

#include <QList>

#include <algorithm>

QString AnsiToUnicode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(AnsiCharacterOf(static_cast<unsigned char>(byte))));
    return text;
}

QByteArray UnicodeToAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Going through UCS-4 makes a character outside the BMP, two UTF-16 units, give one '?' rather
    // than two.
    for (const char32_t character : text.toUcs4())
        bytes.append(AnsiByteOf(character).value_or('?'));
    return bytes;
}

bool FitsAnsiCodePage(QStringView text)
{
    const QList<uint> characters = text.toUcs4();
    // Empty text fits, as all_of holds on no elements.
    return std::ranges::all_of(characters, [](char32_t character) { return AnsiByteOf(character).has_value(); });
}
