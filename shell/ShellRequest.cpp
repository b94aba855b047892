/*
 * Turns shell open and print requests into text such as [open("path")] and parses that text back.
 * kForms maps each kind to its name and argument count. ToText quotes each argument, doubling any
 * quote inside it, and Parse takes the name before the first "(", reads the quoted arguments with
 * ReadArguments, then checks the count, the closing "]" and the required fields. ToBytes and
 * ParseBytes wrap these with LocalPath's byte conversion, and FromCommandLine builds a request
 * from a parsed command line.
 */
#include "shell/ShellRequest.h"

#include "framework/CCommandLineInfo.h"
#include "framework/LocalPath.h"

#include <QStringList>

namespace {

struct RequestForm {
    ShellRequest::Kind kind;
    const char *name;
    qsizetype argumentCount;
};

constexpr RequestForm kForms[] = {
    {ShellRequest::Kind::Open, "open", 1},
    {ShellRequest::Kind::Print, "print", 1},
    {ShellRequest::Kind::PrintTo, "printto", 4},
};

const RequestForm &FormOf(ShellRequest::Kind kind)
{
    for (const RequestForm &form : kForms) {
        if (form.kind == kind)
            return form;
    }
    // Every Kind has an entry in kForms, so the loop always returns before this fallback.
    return kForms[0];
}

QString Quoted(QString argument)
{
    // For example a"b becomes "a""b".
    argument.replace('"', "\"\"");
    return '"' + argument + '"';
}

// Reads "a","b",...) from position pos; on success pos is just past ")".
std::optional<QStringList> ReadArguments(const QString &text, qsizetype &pos)
{
    QStringList arguments;
    for (;;) {
        // Each argument must open with a quote; a blank or an unquoted argument fails the read.
        if (pos >= text.size() || text.at(pos) != '"')
            return std::nullopt;
        ++pos;
        QString argument;
        for (;;) {
            if (pos >= text.size())
                return std::nullopt;
            const QChar c = text.at(pos++);
            if (c != '"') {
                argument.append(c);
                continue;
            }
            // A doubled quote stands for one quote, while a single quote ends the argument.
            if (pos < text.size() && text.at(pos) == '"') {
                argument.append('"');
                ++pos;
                continue;
            }
            break;
        }
        arguments.append(argument);
        if (pos >= text.size())
            return std::nullopt;
        // After a closing quote only "," (another argument follows) or ")" (the list ends) is
        // accepted.
        const QChar separator = text.at(pos++);
        if (separator == ')')
            return arguments;
        if (separator != ',')
            return std::nullopt;
    }
}

}  // namespace

ShellRequest ShellRequest::Open(const QString &path)
{
    return {Kind::Open, path, {}, {}, {}};
}

ShellRequest ShellRequest::Print(const QString &path)
{
    return {Kind::Print, path, {}, {}, {}};
}

ShellRequest ShellRequest::PrintTo(const QString &path, const QString &printer, const QString &driver,
                                   const QString &port)
{
    return {Kind::PrintTo, path, printer, driver, port};
}

std::optional<ShellRequest> ShellRequest::FromCommandLine(const CCommandLineInfo &info)
{
    using ShellCommand = CCommandLineInfo::ShellCommand;
    if (info.m_strFileName.isEmpty())
        return std::nullopt;
    // The path is made absolute here, so the running instance does not depend on this start's
    // current folder.
    const QString path = LocalPath::Absolute(info.m_strFileName);
    switch (info.m_nShellCommand) {
    case ShellCommand::FileOpen:
        return Open(path);
    case ShellCommand::FilePrint:
        return Print(path);
    case ShellCommand::FilePrintTo:
        return PrintTo(path, info.m_strPrinterName, info.m_strDriverName, info.m_strPortName);
    // These commands carry no file to open or print, so they give no request.
    case ShellCommand::FileNew:
    case ShellCommand::FileDDE:
    case ShellCommand::AppUnregister:
        break;
    }
    return std::nullopt;
}

QString ShellRequest::ToText() const
{
    QStringList arguments{Quoted(path)};
    if (kind == Kind::PrintTo)
        arguments << Quoted(printer) << Quoted(driver) << Quoted(port);
    // For example PrintTo("/a", "P", "", "") gives [printto("/a","P","","")].
    return QString("[%1(%2)]").arg(QLatin1String(FormOf(kind).name), arguments.join(','));
}

std::optional<ShellRequest> ShellRequest::Parse(const QString &text)
{
    if (!text.startsWith('[') || !text.endsWith(']'))
        return std::nullopt;
    // The name cannot hold "(", so the first one ends it; any "(" in a path lies inside quotes
    // after it.
    const qsizetype open = text.indexOf('(');
    if (open < 0)
        return std::nullopt;
    const QString name = text.mid(1, open - 1);
    for (const RequestForm &form : kForms) {
        if (name != QLatin1String(form.name))
            continue;
        qsizetype pos = open + 1;
        const std::optional<QStringList> arguments = ReadArguments(text, pos);
        // The ")" must be followed directly by the closing "]": [open("a")x] fails.
        if (!arguments || arguments->size() != form.argumentCount || pos != text.size() - 1)
            return std::nullopt;
        // value() yields an empty string for a missing index, so open and print requests get empty
        // printer, driver and port.
        ShellRequest request{form.kind, arguments->at(0), arguments->value(1), arguments->value(2),
                             arguments->value(3)};
        if (request.path.isEmpty() || (request.kind == Kind::PrintTo && request.printer.isEmpty()))
            return std::nullopt;
        return request;
    }
    return std::nullopt;
}

QByteArray ShellRequest::ToBytes() const
{
    return LocalPath::ToBytes(ToText());
}

std::optional<ShellRequest> ShellRequest::ParseBytes(const QByteArray &bytes)
{
    // A byte-order mark stays in the text (and so fails the parse): the request is exact.
    return Parse(LocalPath::FromBytes(bytes));
}
