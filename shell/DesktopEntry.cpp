/*
 * Builds the text of the program's desktop entry and the escaping its values need. Text writes the
 * group header and the fixed keys as they stand, then the Icon, TryExec, Exec and MimeType lines.
 * Paths and names pass through EscapeValue; the Exec command first passes through
 * QuoteExecArgument, so the path is quoted for the command line and then escaped for the key file.
 */
#include "shell/DesktopEntry.h"

#include "res/AppIdentity.h"

#include <QStringList>

namespace {

// The fixed keys of the entry, in the order written.
constexpr const char *kFixedKeys[][2] = {
    {"Type", "Application"},
    {"Version", "1.4"},  // the newest that Debian 12's desktop-file-validate knows
    {"Name", kAppTitle},
    {"GenericName", "Random Map Script Editor"},
    {"Comment", "Edit and generate random map scripts"},
    {"Categories", "Utility;TextEditor;"},
    {"Terminal", "false"},
};

}  // namespace

QString DesktopEntry::Text(const QString &executablePath, const QString &mimeType, const QString &iconName)
{
    QStringList lines{"[Desktop Entry]"};
    for (const auto &key : kFixedKeys)
        lines.append(QString("%1=%2").arg(QLatin1String(key[0]), QLatin1String(key[1])));
    lines.append("Icon=" + EscapeValue(iconName));
    lines.append("TryExec=" + EscapeValue(executablePath));
    // Quoting happens before escaping. Example: one backslash in the path becomes two in the
    // quotes, then each of those becomes two again, so the file holds four.
    lines.append("Exec=" + EscapeValue(QuoteExecArgument(executablePath) + " %f"));
    // The type is written unescaped and closed by ';', as list values end.
    lines.append("MimeType=" + mimeType + ';');
    return lines.join('\n') + '\n';
}

std::optional<QString> DesktopEntry::ExecutablePath(const QByteArray &pathBytes)
{
    const QString path = QString::fromUtf8(pathBytes);
    // The bytes must survive decoding and re-encoding unchanged. A sequence that is not UTF-8 is
    // replaced when decoded, so the comparison fails; an empty path is refused too.
    if (pathBytes.isEmpty() || path.toUtf8() != pathBytes)
        return std::nullopt;
    return path;
}

QString DesktopEntry::QuoteExecArgument(const QString &argument)
{
    QString quoted = "\"";
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted.append('\\');
        if (c == '%')
            quoted.append('%');
        quoted.append(c);
    }
    return quoted + '"';
}

QString DesktopEntry::EscapeValue(const QString &value)
{
    QString escaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == '\\')
            escaped.append("\\\\");
        else if (c == '\n')
            escaped.append("\\n");
        else if (c == '\t')
            escaped.append("\\t");
        else if (c == '\r')
            escaped.append("\\r");
        else if (c == ' ' && i == 0)
            escaped.append("\\s");
        else
            escaped.append(c);
    }
    return escaped;
}
