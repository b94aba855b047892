/*
 * Takes an exclusive advisory lock on a regular file, retrying every 10 ms until it gets the lock
 * or the timeout passes. Any failure leaves the lock untaken, and the constructor returns quietly.
 */
#include "shell/InstanceStartLock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr auto kRetry = std::chrono::milliseconds(10);

// Whether path names a regular file or nothing, without opening it.
bool RegularOrAbsent(const QByteArray &path)
{
    struct stat status;
    // A failed lstat counts as usable only when nothing is there, because the open below then
    // creates the file.
    return ::lstat(path.constData(), &status) != 0 ? errno == ENOENT : S_ISREG(status.st_mode);
}

}  // namespace

InstanceStartLock::InstanceStartLock(const QString &path, int timeoutMs)
    : m_file(RegularOrAbsent(QFile::encodeName(path))
                 ? FileDescriptor::Open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW, 0600)
                 : FileDescriptor())
{
    struct stat status;
    // The fstat checks what was really opened, since the path may have changed after the lstat.
    if (!m_file.valid() || ::fstat(m_file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::flock(m_file.get(), LOCK_EX | LOCK_NB) == 0)
            return;
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kRetry);
    }
}
