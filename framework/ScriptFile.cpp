#include "framework/ScriptFile.h"

#include "framework/CanonicalPath.h"
#include "framework/LocalPath.h"
#include "framework/SaveBackup.h"
#include "base/FileDescriptor.h"
#include "base/FolderSync.h"
#include "base/SiblingTempFile.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Cause = CFileException::Cause;

enum class LockMode {
    Shared,
    Exclusive
};
enum class LockResult {
    Held,
    Conflict
};

// Takes both kinds of advisory lock on the whole file without waiting. A
// file system that does not support one of them is not a conflict.
LockResult LockWholeFile(int fd, LockMode mode)
{
    int rc;
    do {
        rc = ::flock(fd, (mode == LockMode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK)
        return LockResult::Conflict;

    struct flock range = {};
    range.l_type = mode == LockMode::Shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;  // to the end, however long the file grows
    if (::fcntl(fd, F_OFD_SETLK, &range) != 0 && (errno == EAGAIN || errno == EACCES))
        return LockResult::Conflict;
    return LockResult::Held;
}

ScriptFileOutcome Success(ScriptFileOperation operation)
{
    return {operation, ScriptFileStatus::Ok, std::nullopt};
}

ScriptFileOutcome Failure(ScriptFileOperation operation, ScriptFileStatus status)
{
    return {operation, status, std::nullopt};
}

ScriptFileOutcome FileError(ScriptFileOperation operation, int osError, const QString &path)
{
    return {operation, ScriptFileStatus::FileError, CFileException::FromOsError(osError, path)};
}

ScriptFileOutcome FolderInTheWay(const QString &path)
{
    return {ScriptFileOperation::Save, ScriptFileStatus::FolderInTheWay, CFileException::FromOsError(EISDIR, path)};
}

ScriptFileOutcome SharingViolation(ScriptFileOperation operation, const QString &path)
{
    return {operation, ScriptFileStatus::FileError, CFileException(Cause::sharingViolation, path, EWOULDBLOCK)};
}

int WriteBytes(int fd, QByteArrayView bytes)
{
    return ::WriteAll(fd, std::string_view(bytes.data(), static_cast<size_t>(bytes.size())));
}

int SyncAndClose(FileDescriptor &file)
{
    if (::fsync(file.get()) != 0)
        return errno;
    return file.Close();
}

// The file that saving to path writes: the target of a symbolic link, so that
// the link stays a link.
QByteArray SaveTarget(const QString &absolutePath)
{
    const QByteArray path = LocalPath::ToBytes(absolutePath);
    struct stat status;
    if (::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        const QString target = CanonicalPath(absolutePath);
        if (!target.isEmpty())
            return LocalPath::ToBytes(target);
    }
    return path;
}

ScriptFileOutcome WriteNewFile(FileDescriptor &file, const QByteArray &target, QByteArrayView bytes, const QString &path)
{
    constexpr auto op = ScriptFileOperation::Save;
    int error = 0;
    if (LockWholeFile(file.get(), LockMode::Exclusive) == LockResult::Conflict)
        error = EWOULDBLOCK;
    if (error == 0)
        error = WriteBytes(file.get(), bytes);
    if (error == 0)
        error = SyncAndClose(file);
    if (error != 0) {
        ::unlink(target.constData());
        return error == EWOULDBLOCK ? SharingViolation(op, path) : FileError(op, error, path);
    }
    SyncFolderOf(target.toStdString());
    return Success(op);
}

// Carries the existing file's owner, group and permission bits over to its
// replacement. Owner and group are kept where the system lets us (a user may
// give a file only to a group they belong to); the permission bits always.
int CopyOwnershipAndMode(int tempFd, const struct stat &existing)
{
    if (::fchown(tempFd, existing.st_uid, existing.st_gid) != 0)
        ::fchown(tempFd, static_cast<uid_t>(-1), existing.st_gid);
    return ::fchmod(tempFd, existing.st_mode & 07777) == 0 ? 0 : errno;
}

// Replacing by a rename keeps the file's identity only where the name is its
// one link and the new file can have the same owner, group and permission
// bits. Returns nothing where that is not so, and the file is then to be
// written in place; the file is untouched either way until the rename.
std::optional<ScriptFileOutcome> ReplaceByRename(const QByteArray &target, const struct stat &existing,
                                                 QByteArrayView bytes, const QString &path)
{
    constexpr auto op = ScriptFileOperation::Save;
    if (existing.st_nlink != 1)
        return std::nullopt;
    std::string temp;
    FileDescriptor tempFile(SiblingTempFile::Create(target.toStdString(), 0600, temp));
    if (!tempFile.valid())
        return std::nullopt;
    const auto discard = [&temp] { ::unlink(temp.c_str()); };

    struct stat made;
    if (CopyOwnershipAndMode(tempFile.get(), existing) != 0 || ::fstat(tempFile.get(), &made) != 0
        || made.st_uid != existing.st_uid || made.st_gid != existing.st_gid
        || (made.st_mode & 07777) != (existing.st_mode & 07777)) {
        discard();
        return std::nullopt;
    }
    int error = WriteBytes(tempFile.get(), bytes);
    if (error == 0 && ::fsync(tempFile.get()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        return FileError(op, error, path);
    }
    // Renamed while still open and locked, so that no clean-up of stale
    // temporary files takes it for one.
    if (::rename(temp.c_str(), target.constData()) != 0) {
        error = errno;
        discard();
        // A sticky folder lets only the owner replace the file.
        if (error == EPERM || error == EACCES)
            return std::nullopt;
        return FileError(op, error, path);
    }
    tempFile.Close();
    SyncFolderOf(target.toStdString());
    return Success(op);
}

// Writes the new content over the file itself, after copying the old content
// to a backup from which it is restored should the write fail, so that the
// file holds the old or the new content and never anything else.
ScriptFileOutcome ReplaceInPlace(FileDescriptor &existing, const QByteArray &target, QByteArrayView bytes,
                                 const QString &path)
{
    constexpr auto op = ScriptFileOperation::Save;
    FileDescriptor reader = FileDescriptor::Open(target.constData(), O_RDONLY | O_NONBLOCK);
    if (!reader.valid())
        return FileError(op, errno, path);
    SaveBackup backup;
    if (const int error = backup.Take(reader.get(), path.mid(path.lastIndexOf('/') + 1)); error != 0)
        return FileError(op, error, path);

    int error = ::lseek(existing.get(), 0, SEEK_SET) < 0 ? errno : 0;
    if (error == 0)
        error = WriteBytes(existing.get(), bytes);
    if (error == 0 && ::ftruncate(existing.get(), bytes.size()) != 0)
        error = errno;
    if (error == 0 && ::fsync(existing.get()) != 0)
        error = errno;
    if (error != 0) {
        // Should even the restore fail, the backup stays for the user.
        if (backup.RestoreTo(existing.get()) == 0)
            backup.Discard();
        return FileError(op, error, path);
    }
    backup.Discard();
    return Success(op);
}

ScriptFileOutcome ReplaceExistingFile(const QByteArray &target, QByteArrayView bytes, const QString &path)
{
    constexpr auto op = ScriptFileOperation::Save;
    // Opening the existing file for writing checks that it may be written,
    // and gives the handle on which others see our exclusive lock.
    FileDescriptor existing = FileDescriptor::Open(target.constData(), O_WRONLY | O_NONBLOCK);
    if (!existing.valid())
        return errno == EISDIR ? FolderInTheWay(path) : FileError(op, errno, path);
    struct stat status;
    if (::fstat(existing.get(), &status) != 0)
        return FileError(op, errno, path);
    if (!S_ISREG(status.st_mode))
        return Failure(op, ScriptFileStatus::Failed);
    if (LockWholeFile(existing.get(), LockMode::Exclusive) == LockResult::Conflict)
        return SharingViolation(op, path);

    if (std::optional<ScriptFileOutcome> renamed = ReplaceByRename(target, status, bytes, path))
        return *renamed;
    return ReplaceInPlace(existing, target, bytes, path);
}

}  // namespace

QString ScriptFileOutcome::Message() const
{
    switch (status) {
    case ScriptFileStatus::Ok:
        return {};
    case ScriptFileStatus::TooLarge:
        return QStringLiteral("The file is too large to open.");
    case ScriptFileStatus::UnexpectedFormat:
        return QStringLiteral("Unexpected file format.");
    case ScriptFileStatus::FileError:
        return error ? error->GetErrorMessage() : QString();
    case ScriptFileStatus::FolderInTheWay:
        return QStringLiteral("%1 is a folder, not a file, so the script was not saved there. "
                              "Save it under another name with Save As.")
            .arg(LocalPath::ForDisplay(error ? error->m_strFileName : QString()));
    case ScriptFileStatus::Failed:
        break;
    }
    return operation == ScriptFileOperation::Load ? QStringLiteral("Failed to open document.")
                                                  : QStringLiteral("Failed to save document.");
}

ScriptLoadResult ScriptFile::Load(const QString &path, qsizetype maxBytes)
{
    constexpr auto op = ScriptFileOperation::Load;
    const QString fullPath = LocalPath::Absolute(path);
    // Non-blocking, so that a named pipe given by mistake cannot hang us.
    FileDescriptor file = FileDescriptor::Open(LocalPath::ToBytes(fullPath).constData(), O_RDONLY | O_NONBLOCK);
    if (!file.valid())
        return {FileError(op, errno, fullPath), {}};
    SiblingTempFile::RemoveStale(SaveTarget(fullPath).toStdString());
    if (LockWholeFile(file.get(), LockMode::Shared) == LockResult::Conflict)
        return {SharingViolation(op, fullPath), {}};

    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        return {FileError(op, errno, fullPath), {}};
    if (S_ISDIR(status.st_mode))
        return {FileError(op, EISDIR, fullPath), {}};
    if (!S_ISREG(status.st_mode))
        return {Failure(op, ScriptFileStatus::Failed), {}};
    if (status.st_size > maxBytes)
        return {Failure(op, ScriptFileStatus::TooLarge), {}, status.st_size};

    const qsizetype length = status.st_size;
    QByteArray bytes;
    try {
        bytes = QByteArray(length, Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return {Failure(op, ScriptFileStatus::Failed), {}};
    }
    qsizetype arrived = 0;
    while (arrived < length) {
        const ssize_t got = ::read(file.get(), bytes.data() + arrived, static_cast<size_t>(length - arrived));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {FileError(op, errno, fullPath), {}};
        }
        if (got == 0)
            return {Failure(op, ScriptFileStatus::UnexpectedFormat), {}};
        arrived += got;
    }
    return {Success(op), std::move(bytes), length};
}

ScriptFileOutcome ScriptFile::Save(const QString &path, QByteArrayView bytes)
{
    const QString fullPath = LocalPath::Absolute(path);
    const QByteArray target = SaveTarget(fullPath);
    SiblingTempFile::RemoveStale(target.toStdString());
    FileDescriptor created = FileDescriptor::Open(target.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (created.valid())
        return WriteNewFile(created, target, bytes, fullPath);
    if (errno != EEXIST)
        return FileError(ScriptFileOperation::Save, errno, fullPath);
    return ReplaceExistingFile(target, bytes, fullPath);
}
