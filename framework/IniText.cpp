/*
 * Holds an INI text as its lines, each classified as header, entry or other and tagged with its
 * group, so values can be read and changed while comments and layout survive. Parse splits the
 * bytes, Value and SetValue address entries by group and unescaped key, ReplaceGroup rewrites a
 * whole group, and Bytes joins the lines again. In keys a backslash stands for '/', and %XX or
 * %UXXXX for other characters.
 */
#include "framework/IniText.h"

namespace {

bool IsKeyCharacter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
           || c == '.';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<IniText> IniText::Parse(const QByteArray &bytes)
{
    // Text with a NUL byte or invalid UTF-8 is rejected outright, so whatever is parsed can be
    // written back byte for byte.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Invalid UTF-8 does not survive the round trip: it decodes to U+FFFD.
    if (QString::fromUtf8(bytes).toUtf8() != bytes)
        return std::nullopt;

    IniText text;
    QString group;
    // A line that starts with '[' but is no valid header marks itself and every line after it as
    // orphan until the next valid header; those lines keep the group before it.
    bool orphan = false;
    for (const QByteArray &raw : bytes.split('\n')) {
        Line line = Classify(raw, group);
        if (line.kind == Kind::Header) {
            group = line.group;
            orphan = false;
        } else if (line.kind == Kind::Other && raw.trimmed().startsWith('[')) {
            orphan = true;
        }
        line.orphan = orphan;
        text.m_lines.append(line);
    }
    return text;
}

IniText::Line IniText::Classify(const QByteArray &raw, const QString &group)
{
    Line line{raw, Kind::Other, group, {}, {}, false};
    const QByteArray trimmed = raw.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return line;
    if (trimmed.startsWith('[')) {
        if (trimmed.endsWith(']') && trimmed.size() >= 2) {
            line.kind = Kind::Header;
            // Example: "[ My%20Group ]" gives the group "My Group", and "[general]" in any letter
            // case gives the empty group.
            line.group = UnescapeKey(trimmed.mid(1, trimmed.size() - 2).trimmed());
            // Qt's name for the keys outside any group.
            if (line.group.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                line.group.clear();
        }
        return line;
    }
    const qsizetype equals = trimmed.indexOf('=');
    if (equals < 0)
        return line;
    line.kind = Kind::Entry;
    line.key = UnescapeKey(trimmed.left(equals).trimmed());
    // Only the key is unescaped; the value keeps its raw bytes, trimmed, and everything after the
    // first '=' belongs to it.
    line.value = trimmed.mid(equals + 1).trimmed();
    return line;
}

QString IniText::UnescapeKey(const QByteArray &key)
{
    QString result;
    const QString text = QString::fromUtf8(key);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == '\\') {
            result.append('/');
            continue;
        }
        if (c == '%') {
            // %XX is one Latin-1 character, %UXXXX one UTF-16 unit.
            const bool wide = i + 1 < text.size() && text.at(i + 1) == 'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype start = i + 1 + (wide ? 1 : 0);
            int value = 0;
            bool ok = start + digits <= text.size();
            for (qsizetype d = 0; ok && d < digits; ++d) {
                const int digit = text.at(start + d).unicode() < 128 ? HexValue(char(text.at(start + d).unicode())) : -1;
                ok = digit >= 0;
                value = value * 16 + digit;
            }
            if (ok) {
                result.append(QChar(char16_t(value)));
                i = start + digits - 1;
                continue;
            }
        }
        result.append(c);
    }
    return result;
}

QByteArray IniText::EscapeKey(const QString &key)
{
    QByteArray result;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        // Example: "a b" becomes "a%20b", "é" becomes "%E9", the euro sign U+20AC becomes
        // "%U20AC", and '/' becomes a backslash.
        if (u == '/')
            result += '\\';
        else if (IsKeyCharacter(u))
            result += char(u);
        else if (u <= 0xff)
            result += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            result += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return result;
}

IniText::Line IniText::EntryLine(const QString &group, const QString &key, const QByteArray &value)
{
    return {EscapeKey(key) + '=' + value, Kind::Entry, group, key, value, false};
}

std::optional<QByteArray> IniText::Value(const QString &group, const QString &key) const
{
    // When a key occurs more than once, the last entry wins.
    std::optional<QByteArray> value;
    for (const Line &line : m_lines) {
        if (line.IsEntryOf(group) && line.key == key)
            value = line.value;
    }
    return value;
}

qsizetype IniText::InsertionPoint(const QString &group) const
{
    // The point lies after the group's first header and moves past each following entry of the
    // group; the next header stops the search. It is -1 when the group has no header.
    qsizetype point = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Kind::Header) {
            if (point >= 0)
                break;
            if (line.group == group)
                point = i + 1;
        } else if (point >= 0 && line.IsEntryOf(group)) {
            point = i + 1;
        }
    }
    return point;
}

void IniText::AppendSection(const QString &group, const QList<Line> &entries)
{
    // The text ends with a line feed, so its last "line" is empty.
    const bool endsWithLineFeed = !m_lines.isEmpty() && m_lines.last().raw.isEmpty();
    if (endsWithLineFeed)
        m_lines.removeLast();
    // A blank line separates the new section from text before it, and the closing empty line
    // restores the trailing line feed.
    if (!m_lines.isEmpty() && !m_lines.last().raw.trimmed().isEmpty())
        m_lines.append(Line{});
    m_lines.append(Line{'[' + EscapeKey(group) + ']', Kind::Header, group, {}, {}, false});
    m_lines.append(entries);
    m_lines.append(Line{});
}

void IniText::SetValue(const QString &group, const QString &key, const QByteArray &value)
{
    // Searching from the end changes the same entry that Value reads.
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        const Line &line = m_lines.at(i);
        if (line.IsEntryOf(group) && line.key == key) {
            m_lines[i] = EntryLine(group, key, value);
            return;
        }
    }
    const qsizetype point = InsertionPoint(group);
    if (point >= 0)
        m_lines.insert(point, EntryLine(group, key, value));
    else
        AppendSection(group, {EntryLine(group, key, value)});
}

void IniText::ReplaceGroup(const QString &group, const QList<std::pair<QString, QByteArray>> &entries)
{
    QList<Line> replacement;
    for (const auto &[key, value] : entries)
        replacement.append(EntryLine(group, key, value));

    // Old entries go first, and the new ones then go in at the insertion point in the given order;
    // a group without a header gets a new section at the end.
    m_lines.removeIf([&](const Line &line) { return line.IsEntryOf(group); });
    const qsizetype point = InsertionPoint(group);
    if (point < 0) {
        if (!replacement.isEmpty())
            AppendSection(group, replacement);
        return;
    }
    if (!replacement.isEmpty()) {
        for (qsizetype i = 0; i < replacement.size(); ++i)
            m_lines.insert(point + i, replacement.at(i));
        return;
    }
    // An emptied section goes with its header, unless it still holds a comment.
    const qsizetype header = point - 1;
    if (m_lines.at(header).kind != Kind::Header)
        return;
    // The header goes only when nothing but blank lines lies between it and the next header or the
    // end; those blank lines go with it.
    qsizetype end = point;
    while (end < m_lines.size() && m_lines.at(end).kind == Kind::Other && m_lines.at(end).raw.trimmed().isEmpty())
        ++end;
    if (end < m_lines.size() && m_lines.at(end).kind != Kind::Header)
        return;
    m_lines.remove(header, end - header);
    // If removing the last section left the text without a final line feed, one is restored.
    if (!m_lines.isEmpty() && !m_lines.last().raw.isEmpty())
        m_lines.append(Line{});
}

QByteArray IniText::Bytes() const
{
    QByteArray bytes;
    // Lines join with '\n' between them, so a trailing empty line gives the final line feed and
    // parsing the result yields the same lines.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            bytes += '\n';
        bytes += m_lines.at(i).raw;
    }
    return bytes;
}
