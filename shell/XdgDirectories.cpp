/*
 * Reads the XDG base directory variables into an XdgDirectories and lists the mimeapps.list files
 * below those folders. FromEnvironment fills each single folder through HomeFolder and each folder
 * list through FolderList, and both drop relative values. MimeAppsLists then walks config home,
 * the config dirs, data home and the data dirs in that order, putting desktop-specific names
 * before the plain name in each folder.
 */
#include "shell/XdgDirectories.h"

#include <QDir>

namespace {

QString HomeFolder(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls back to the home folder plus fallback, so
    // XDG_CONFIG_HOME=cfg gives $HOME/.config.
    return !value.isEmpty() && QDir::isAbsolutePath(value) ? value : QDir::homePath() + '/' + fallback;
}

QStringList FolderList(const char *variable, const QStringList &fallback)
{
    QStringList folders;
    // Empty items from doubled or trailing colons are skipped; if no absolute entry remains, the
    // whole default list is used, so "a:b" yields the fallback.
    for (const QString &folder : qEnvironmentVariable(variable).split(':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    return folders.isEmpty() ? fallback : folders;
}

}  // namespace

XdgDirectories XdgDirectories::FromEnvironment()
{
    XdgDirectories dirs;
    dirs.dataHome = HomeFolder("XDG_DATA_HOME", ".local/share");
    dirs.configHome = HomeFolder("XDG_CONFIG_HOME", ".config");
    dirs.dataDirs = FolderList("XDG_DATA_DIRS", {"/usr/local/share", "/usr/share"});
    dirs.configDirs = FolderList("XDG_CONFIG_DIRS", {"/etc/xdg"});
    // Lower-cased to build file names, so "GNOME:Foo" gives gnome and foo.
    for (const QString &desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        dirs.desktops.append(desktop.toLower());
    return dirs;
}

QStringList XdgDirectories::MimeAppsLists() const
{
    QStringList lists;
    // For folder /c and desktops {kde} this appends /c/kde-mimeapps.list, then /c/mimeapps.list.
    const auto addFolder = [&](const QString &folder) {
        for (const QString &desktop : desktops)
            lists.append(QString("%1/%2-mimeapps.list").arg(folder, desktop));
        lists.append(folder + "/mimeapps.list");
    };
    addFolder(configHome);
    for (const QString &folder : configDirs)
        addFolder(folder);
    addFolder(dataHome + "/applications");
    for (const QString &folder : dataDirs)
        addFolder(folder + "/applications");
    return lists;
}
