/*
 * Converts one INI value between the bytes Qt's settings write for a string and the string itself.
 * ToString walks the decoded text once, reading escapes through ReadEscape, toggling quoting at
 * each '"', splitting at unquoted commas and stopping at an unquoted ';'. FromString runs the
 * other way, escaping by hand and quoting when needed.
 */
#include "framework/IniValue.h"

#include <QStringList>

namespace {

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads one backslash escape whose letter stands at pos; pos ends past it.
void ReadEscape(const QString &text, qsizetype &pos, QString &out)
{
    const QChar c = text.at(pos++);
    switch (c.unicode()) {
    case 'a':
        out += '\a';
        return;
    case 'b':
        out += '\b';
        return;
    case 'f':
        out += '\f';
        return;
    case 'n':
        out += '\n';
        return;
    case 'r':
        out += '\r';
        return;
    case 't':
        out += '\t';
        return;
    case 'v':
        out += '\v';
        return;
    // Hex digits are read while the value so far is at most 0xfff, so the result never passes
    // 0xffff and fits one UTF-16 unit: "\x12345" stops after 1234 and leaves the 5.
    case 'x': {
        char32_t value = 0;
        while (pos < text.size() && HexDigit(text.at(pos)) >= 0 && value <= 0xfff)
            value = value * 16 + char32_t(HexDigit(text.at(pos++)));
        out += QChar(char16_t(value));
        return;
    }
    default:
        // Octal takes the letter as first digit, then more while the value is at most 0777: "\101"
        // gives 'A'. Any other letter, '\\' and '"' among them, stands for itself.
        if (c >= '0' && c <= '7') {
            char32_t value = c.unicode() - '0';
            while (pos < text.size() && text.at(pos) >= '0' && text.at(pos) <= '7' && value <= 0777)
                value = value * 8 + (text.at(pos++).unicode() - '0');
            out += QChar(char16_t(value));
            return;
        }
        out += c;
    }
}

// A high surrogate with no low one after it, or a low one with none before it, has no UTF-8 form.
bool IsLoneSurrogate(const QString &text, qsizetype index)
{
    const QChar c = text.at(index);
    if (c.isHighSurrogate())
        return index + 1 >= text.size() || !text.at(index + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return index == 0 || !text.at(index - 1).isHighSurrogate();
    return false;
}

}  // namespace

std::optional<QString> IniValue::ToString(const QByteArray &value)
{
    const QString text = QString::fromUtf8(value);
    QStringList pieces{QString()};
    bool inQuotes = false;
    for (qsizetype pos = 0; pos < text.size();) {
        const QChar c = text.at(pos++);
        // A backslash as the last character has no letter to escape and is kept by the final
        // branch.
        if (c == '\\' && pos < text.size()) {
            ReadEscape(text, pos, pieces.last());
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == ',') {
            pieces.last() = pieces.last().trimmed();
            pieces.append(QString());
        } else if (!inQuotes && c == ';') {
            break;  // the rest is a comment
        } else {
            pieces.last() += c;
        }
    }
    // More than one piece means an unquoted comma, which Qt writes for a list: "a,b" gives
    // nothing, "\"a,b\"" gives a,b.
    if (pieces.size() != 1)
        return std::nullopt;
    const QString &string = pieces.first();
    // "@@x" stands for "@x"; a single '@' opens a value of another kind.
    if (string.startsWith(QLatin1String("@@")))
        return string.mid(1);
    if (string.startsWith('@'))
        return std::nullopt;
    return string;
}

QByteArray IniValue::FromString(const QString &text)
{
    const QString string = text.startsWith('@') ? '@' + text : text;
    QString out;
    bool needsQuotes = string.startsWith(' ') || string.endsWith(' ');
    // After a \x escape a hex digit would be read into it, so it is escaped too: U+0001 then "b"
    // becomes "\x1\x62", not "\x1b".
    bool escapeNextIfHex = false;
    for (qsizetype index = 0; index < string.size(); ++index) {
        const QChar c = string.at(index);
        const char16_t u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfHex && HexDigit(c) >= 0) {
            out += "\\x" + QString::number(u, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (u) {
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += c;
            break;
        default:
            // A lone surrogate (a file name's byte that is not UTF-8) has
            // no UTF-8 form: the escape keeps it.
            if (u < 0x20 || u == 0x7f || IsLoneSurrogate(string, index)) {
                out += "\\x" + QString::number(u, 16);
                escapeNextIfHex = true;
            } else {
                out += c;
            }
        }
    }
    // Quoting keeps any ',', ';' or '=' inside as part of the string.
    return (needsQuotes ? '"' + out + '"' : out).toUtf8();
}
