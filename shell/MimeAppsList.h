#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One mimeapps.list file: the desktop's record of which application opens
// which file type by default. Only the entries asked about are touched;
// every other line, comment and group stays byte for byte. A list that
// exists but cannot be read (or is no regular file) is left alone.
class MimeAppsList {
public:
    static constexpr char kDefaultsGroup[] = "Default Applications";
    static constexpr char kAddedGroup[] = "Added Associations";
    // The group of the desktop's cache of which applications take a type
    // (applications/mimeinfo.cache), which has the same form.
    static constexpr char kCacheGroup[] = "MIME Cache";

    explicit MimeAppsList(QString filePath);

    // The desktop ids listed as defaults for mimeType, in order; empty when
    // the file, the group or the entry is missing.
    QStringList Defaults(const QString &mimeType) const;
    // The same for any group of the file.
    QStringList Applications(const char *group, const QString &mimeType) const;
    // Adds "mimeType=desktopId;" unless the type has a default already.
    // False when nothing was written.
    bool AddDefault(const QString &mimeType, const QString &desktopId);
    // Takes desktopId out of the type's defaults; the entry goes when no
    // other id is left. False when nothing was written.
    bool RemoveDefault(const QString &mimeType, const QString &desktopId);

private:
    struct Entry {
        qsizetype line = -1;  // index of the entry's line, -1 when missing
        qsizetype groupLine = -1;  // index of the group's header, -1 when missing
        QList<QByteArray> ids;
    };

    // The file's lines (none for a missing file), or nothing when it exists
    // but cannot be read or is not a regular file.
    std::optional<QList<QByteArray>> ReadLines() const;
    static Entry Find(const QList<QByteArray> &lines, const QByteArray &group, const QByteArray &mimeType);
    bool WriteLines(const QList<QByteArray> &lines) const;

    QString m_strFilePath;
};
