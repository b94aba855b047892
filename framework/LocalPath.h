#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system has them: bytes, not necessarily UTF-8. A path
// is carried as a QString that gives its bytes back exactly: UTF-8 is
// decoded as usual, and each byte that is not part of valid UTF-8 becomes
// a lone low surrogate U+DC80..U+DCFF (which valid UTF-8 never yields), so
// no two byte names share a text. Qt's own decoding turns such bytes into
// U+FFFD and so names another file. Every path that reaches the system
// goes through ToBytes; only display replaces the escapes.
class LocalPath {
public:
    static QString FromBytes(QByteArrayView bytes);
    static QByteArray ToBytes(QStringView path);
    // The path for people: each escaped byte shows as U+FFFD.
    static QString ForDisplay(QStringView path);

    static bool Exists(const QString &path);
    // The current folder, as the system has it.
    static QString CurrentFolder();
    // The path against the current folder when relative, "." and ".."
    // resolved in the text; the file system is not asked.
    static QString Absolute(const QString &path);
};
