/*
 * Keeps a synced copy of a file's content in a temporary file under the cache folder's
 * save-backups folder, and can write that copy back over a file. Take creates the copy and keeps
 * its descriptor open; RestoreTo reads that descriptor and trims to the length Take recorded, so
 * it needs a successful Take first. Discard and the destructor close the copy, and Discard also
 * deletes it. Leftovers scans the folder for copies that no running save still holds.
 */
#include "framework/SaveBackup.h"

#include "framework/AppProfile.h"
#include "framework/LocalPath.h"
#include "base/FileDescriptor.h"
#include "base/SiblingTempFile.h"
#include "base/WriteAll.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kChunkBytes = 64 * 1024;

// Appends everything of from, read from its start, to to. Returns 0 or the
// errno; copied is the number of bytes copied.
int CopyAll(int from, int to, off_t &copied)
{
    char buffer[kChunkBytes];
    copied = 0;
    for (;;) {
        // pread at offset copied ignores and leaves from's file position, so the copy always
        // starts at byte 0; a 100 KiB file reads 64 KiB, then 36 KiB, then 0.
        const ssize_t got = ::pread(from, buffer, sizeof buffer, copied);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        if (const int error = WriteAll(to, std::string_view(buffer, static_cast<size_t>(got))); error != 0)
            return error;
        copied += got;
    }
}

QString BackupFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + '/'
           + AfxGetAppProfile().cacheFolder + QStringLiteral("/save-backups");
}

}  // namespace

SaveBackup::~SaveBackup()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int SaveBackup::Take(int source, const QString &fileName)
{
    const QString folder = BackupFolder();
    // mkpath reports only a bool, so any failure becomes EACCES.
    if (!QDir().mkpath(folder))
        return EACCES;
    m_fd = SiblingTempFile::Create(LocalPath::ToBytes(folder + '/' + fileName).toStdString(), 0600, m_path);
    if (m_fd < 0)
        return errno;
    // m_size keeps the copied length for RestoreTo to cut the target to.
    int error = CopyAll(source, m_fd, m_size);
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    // Deleting the partial copy means a failed Take never leaves a leftover.
    if (error != 0)
        Discard();
    return error;
}

int SaveBackup::RestoreTo(int target) const
{
    // CopyAll writes at target's current position, so the target is rewound first.
    if (::lseek(target, 0, SEEK_SET) < 0)
        return errno;
    off_t copied = 0;
    if (const int error = CopyAll(m_fd, target, copied); error != 0)
        return error;
    // A longer new content is cut back: old 10 bytes over new 50 leaves 10.
    if (::ftruncate(target, m_size) != 0 || ::fsync(target) != 0)
        return errno;
    return 0;
}

QStringList SaveBackup::Leftovers()
{
    QStringList leftovers;
    const QByteArray folder = LocalPath::ToBytes(BackupFolder());
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return leftovers;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray path = folder + '/' + entry->d_name;
        // O_NOFOLLOW skips links, O_NONBLOCK keeps a FIFO from hanging the scan, and S_ISREG drops
        // "." and "..".
        const FileDescriptor file = FileDescriptor::Open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
        struct stat status;
        // The save that holds the copy keeps it locked.
        if (file.valid() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode)
            && ::flock(file.get(), LOCK_SH | LOCK_NB) == 0)
            leftovers.append(LocalPath::FromBytes(path));
    }
    ::closedir(dir);
    leftovers.sort();
    return leftovers;
}

void SaveBackup::Discard()
{
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    if (m_fd >= 0)
        ::close(m_fd);
    // Reset so the destructor or a second Discard does not close or unlink again.
    m_fd = -1;
    m_path.clear();
}
