#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The text of an INI file as Qt's settings write it, line by line, so that a
// program can change its own groups and leave every other line, comment and
// group byte for byte. Group names and keys are read with Qt's escapes
// ("[Recent%20File%20List]"). A line that is neither blank, a comment, a
// group header nor "key=value" counts for nothing and stays where it is; the
// keys after a broken group header belong to no group that can be asked for.
class IniText {
public:
    // The text, or nothing when the bytes are not text at all (a NUL byte,
    // or not UTF-8): such a file is nobody's to rewrite.
    static std::optional<IniText> Parse(const QByteArray &bytes);

    // The value of the key as written (trimmed), the last one if repeated.
    std::optional<QByteArray> Value(const QString &group, const QString &key) const;
    // Sets one key, in place when it is there.
    void SetValue(const QString &group, const QString &key, const QByteArray &value);
    // Replaces every key of the group by these; none takes the group out.
    void ReplaceGroup(const QString &group, const QList<std::pair<QString, QByteArray>> &entries);

    QByteArray Bytes() const;

private:
    enum class Kind {
        Other,
        Header,
        Entry
    };
    struct Line {
        QByteArray raw;
        Kind kind = Kind::Other;
        QString group;  // for a header, its group; for an entry, the group it stands in
        QString key;
        QByteArray value;
        bool orphan = false;  // after a broken group header

        bool IsEntryOf(const QString &inGroup) const { return kind == Kind::Entry && !orphan && group == inGroup; }
    };

    static Line Classify(const QByteArray &raw, const QString &group);
    static QString UnescapeKey(const QByteArray &key);
    static QByteArray EscapeKey(const QString &key);
    static Line EntryLine(const QString &group, const QString &key, const QByteArray &value);
    // Where a new key of the group goes: after its first section's last key,
    // or -1 when the group has no section.
    qsizetype InsertionPoint(const QString &group) const;
    void AppendSection(const QString &group, const QList<Line> &entries);

    QList<Line> m_lines;
};
