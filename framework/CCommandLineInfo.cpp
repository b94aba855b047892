/*
 * Reads the program's arguments into CCommandLineInfo. An argument starting with '-' or '/' can be
 * a switch, and each switch word it knows sets the shell command or an embedding or automation
 * flag. Any other argument is a name. The first name becomes the file, turning a new-file start
 * into an open. For print-to, the next three names are the printer, driver and port.
 */
#include "framework/CCommandLineInfo.h"

#include "framework/LocalPath.h"

#include <optional>

namespace {

using ShellCommand = CCommandLineInfo::ShellCommand;

enum class SwitchEffect {
    Print,
    PrintTo,
    Dde,
    Unregister,
    Embedding,
    Automation
};

struct SwitchWord {
    const char *text;
    Qt::CaseSensitivity sensitivity;
    SwitchEffect effect;
};

// Words are compared without their leading '-' or '/'. The short ones must match in case, while
// the long ones match in any case, so "/unregister" and "-UNREGSERVER" both unregister.
constexpr SwitchWord kSwitches[] = {
    {"p", Qt::CaseSensitive, SwitchEffect::Print},
    {"pt", Qt::CaseSensitive, SwitchEffect::PrintTo},
    {"dde", Qt::CaseSensitive, SwitchEffect::Dde},
    {"Unregister", Qt::CaseInsensitive, SwitchEffect::Unregister},
    {"Unregserver", Qt::CaseInsensitive, SwitchEffect::Unregister},
    {"Embedding", Qt::CaseInsensitive, SwitchEffect::Embedding},
    {"Automation", Qt::CaseInsensitive, SwitchEffect::Automation},
};

std::optional<SwitchEffect> FindSwitch(const QString &word)
{
    for (const SwitchWord &known : kSwitches) {
        if (word.compare(QLatin1String(known.text), known.sensitivity) == 0)
            return known.effect;
    }
    return std::nullopt;
}

// On Linux "/" also starts every absolute path, so a "/" argument is a
// switch only when it cannot be a path the user meant.
bool IsSwitch(const QString &argument)
{
    // Any '-' argument is a switch, even an unknown one, so it is never taken as a name.
    if (argument.startsWith('-'))
        return true;
    if (!argument.startsWith('/'))
        return false;
    const QString word = argument.mid(1);
    // "/home/me/map.rms" has a second '/', so it is always a path.
    if (word.contains('/'))
        return false;
    // A known word such as "/p" is a switch even if a file of that name exists. "/maps" is a
    // switch only if no such path exists, and being unknown it then does nothing.
    return FindSwitch(word) || !LocalPath::Exists(argument);
}

void ApplySwitch(SwitchEffect effect, CCommandLineInfo &info)
{
    switch (effect) {
    case SwitchEffect::Print:
        info.m_nShellCommand = ShellCommand::FilePrint;
        break;
    case SwitchEffect::PrintTo:
        info.m_nShellCommand = ShellCommand::FilePrintTo;
        break;
    case SwitchEffect::Dde:
        info.m_nShellCommand = ShellCommand::FileDDE;
        break;
    case SwitchEffect::Unregister:
        info.m_nShellCommand = ShellCommand::AppUnregister;
        break;
    case SwitchEffect::Embedding:
        info.m_bRunEmbedded = true;
        break;
    case SwitchEffect::Automation:
        info.m_bRunAutomated = true;
        break;
    }
}

}  // namespace

void ParseCommandLine(const QStringList &arguments, CCommandLineInfo &info)
{
    QStringList names;
    for (const QString &argument : arguments) {
        if (argument.isEmpty())
            continue;
        if (!IsSwitch(argument)) {
            names.append(argument);
            continue;
        }
        // mid(1) drops only the first character, so "--p" looks up "-p" and is ignored.
        if (const std::optional<SwitchEffect> effect = FindSwitch(argument.mid(1)))
            ApplySwitch(*effect, info);
    }

    if (names.isEmpty())
        return;
    // Only the first name is the file; names after the fourth are never read.
    info.m_strFileName = names.at(0);
    // An explicit print or unregister command is kept when a name is given.
    if (info.m_nShellCommand == ShellCommand::FileNew)
        info.m_nShellCommand = ShellCommand::FileOpen;
    if (info.m_nShellCommand == ShellCommand::FilePrintTo) {
        // value() gives an empty string for a missing name: "/pt map.rms Laser" sets the printer
        // and leaves driver and port empty.
        info.m_strPrinterName = names.value(1);
        info.m_strDriverName = names.value(2);
        info.m_strPortName = names.value(3);
    }
}
