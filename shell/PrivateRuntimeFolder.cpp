/*
 * Uses the runtime folder only when it is absolute and passes IsPrivate; otherwise it makes a
 * folder named after the user id under the temporary folder and returns it only if that passes the
 * same check.
 */
#include "shell/PrivateRuntimeFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> PrivateRuntimeFolder::Find()
{
    return Find(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

std::optional<QString> PrivateRuntimeFolder::Find(const QString &runtimeFolder, const QString &tempFolder)
{
    if (QDir::isAbsolutePath(runtimeFolder) && IsPrivate(runtimeFolder))
        return runtimeFolder;
    // For user id 1000 and the temporary folder /tmp this gives /tmp/mapsmith-1000.
    const QString own = QString("%1/mapsmith-%2").arg(tempFolder).arg(getuid());
    // Made owner-only from the start; one that already exists is checked,
    // since anyone may have made it.
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    if (IsPrivate(own))
        return own;
    return std::nullopt;
}

bool PrivateRuntimeFolder::IsPrivate(const QString &folder)
{
    struct stat status;
    // lstat describes a symbolic link itself, so S_ISDIR fails for a link even when it points at a
    // folder.
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    // 077 masks every group and other permission bit, so a folder with mode 0700 passes and one
    // with 0750 fails.
    return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}
