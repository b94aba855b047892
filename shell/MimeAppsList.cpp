#include "shell/MimeAppsList.h"

#include "framework/ConfigFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace {

bool IsGroupHeader(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

QByteArray EntryLine(const QByteArray &mimeType, const QList<QByteArray> &ids)
{
    QByteArray line = mimeType + '=';
    for (const QByteArray &id : ids)
        line += id + ';';
    return line;
}

// What ends the file's lines before the line feed: a CR when its first line
// ends in CR LF, so that lines added match the others.
QByteArray LineEndOf(const QList<QByteArray> &lines)
{
    return lines.size() > 1 && lines.first().endsWith('\r') ? QByteArray("\r") : QByteArray();
}

// A rewritten line keeps the end of the line it replaces.
QByteArray Replacing(const QByteArray &old, const QByteArray &line)
{
    return old.endsWith('\r') ? line + '\r' : line;
}

}  // namespace

MimeAppsList::MimeAppsList(QString filePath)
    : m_strFilePath(std::move(filePath))
{
}

std::optional<QList<QByteArray>> MimeAppsList::ReadLines() const
{
    const ConfigFileRead file = ConfigFileRead::From(m_strFilePath);
    if (!file.MayBeWritten())
        return std::nullopt;
    return file.bytes.isEmpty() ? QList<QByteArray>{} : file.bytes.split('\n');
}

MimeAppsList::Entry MimeAppsList::Find(const QList<QByteArray> &lines, const QByteArray &group,
                                       const QByteArray &mimeType)
{
    Entry entry;
    bool inGroup = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines.at(i).trimmed();
        if (IsGroupHeader(trimmed)) {
            inGroup = trimmed == '[' + group + ']';
            if (inGroup && entry.groupLine < 0)
                entry.groupLine = i;
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (!inGroup || equals < 0 || trimmed.left(equals).trimmed() != mimeType)
            continue;
        // A later line for the same key wins, as in any key file.
        entry.line = i;
        entry.ids.clear();
        for (const QByteArray &id : trimmed.mid(equals + 1).split(';')) {
            if (!id.trimmed().isEmpty())
                entry.ids.append(id.trimmed());
        }
    }
    return entry;
}

bool MimeAppsList::WriteLines(const QList<QByteArray> &lines) const
{
    // Write through a symbolic link to its target, so a linked dotfile stays linked.
    const QFileInfo info(m_strFilePath);
    const QString target = info.isSymLink() ? info.symLinkTarget() : m_strFilePath;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray content;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            content += '\n';
        content += lines.at(i);
    }
    file.write(content);
    return file.commit();
}

QStringList MimeAppsList::Defaults(const QString &mimeType) const
{
    return Applications(kDefaultsGroup, mimeType);
}

QStringList MimeAppsList::Applications(const char *group, const QString &mimeType) const
{
    QStringList ids;
    for (const QByteArray &id : Find(ReadLines().value_or(QList<QByteArray>{}), group, mimeType.toUtf8()).ids)
        ids.append(QString::fromUtf8(id));
    return ids;
}

bool MimeAppsList::AddDefault(const QString &mimeType, const QString &desktopId)
{
    // A list that cannot be read is never written: it would lose the user's other defaults.
    std::optional<QList<QByteArray>> read = ReadLines();
    if (!read)
        return false;
    QList<QByteArray> &lines = *read;
    const QByteArray type = mimeType.toUtf8();
    const Entry entry = Find(lines, kDefaultsGroup, type);
    if (!entry.ids.isEmpty())
        return false;
    const QByteArray line = EntryLine(type, {desktopId.toUtf8()});
    const QByteArray end = LineEndOf(lines);
    if (entry.line >= 0) {
        lines[entry.line] = Replacing(lines[entry.line], line);
    } else if (entry.groupLine >= 0) {
        lines.insert(entry.groupLine + 1, line + end);
    } else {
        // A new group at the end, set off from any text before it by a blank line.
        const QByteArray header = QByteArray("[") + kDefaultsGroup + ']';
        if (!lines.isEmpty() && lines.last().isEmpty()) {
            lines.last() = end;  // after the last line end: the blank line
        } else if (!lines.isEmpty()) {
            if (!lines.last().endsWith('\r'))
                lines.last() += end;
            lines.append(end);
        }
        lines << header + end << line + end << QByteArray();
    }
    return WriteLines(lines);
}

bool MimeAppsList::RemoveDefault(const QString &mimeType, const QString &desktopId)
{
    std::optional<QList<QByteArray>> read = ReadLines();
    if (!read)
        return false;
    QList<QByteArray> &lines = *read;
    const QByteArray type = mimeType.toUtf8();
    Entry entry = Find(lines, kDefaultsGroup, type);
    if (entry.line < 0 || entry.ids.removeAll(desktopId.toUtf8()) == 0)
        return false;
    if (entry.ids.isEmpty())
        lines.removeAt(entry.line);
    else
        lines[entry.line] = Replacing(lines[entry.line], EntryLine(type, entry.ids));
    return WriteLines(lines);
}
