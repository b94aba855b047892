#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text kept as 8-bit bytes is shown through the program's one fixed code page
// (base/AnsiCharacters.h), so every byte has a character and comes back
// unchanged.
QString AnsiToUnicode(QByteArrayView bytes);

// The reverse: a character outside the page becomes '?', one for each
// character, as the page has no byte for it.
QByteArray UnicodeToAnsi(QStringView text);

// Whether the page has a byte for every character of text.
bool FitsAnsiCodePage(QStringView text);
