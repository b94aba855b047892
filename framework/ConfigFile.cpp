/*
 * Reads a configuration file whole through one non-blocking descriptor and sorts the outcome three
 * ways. It is missing only when the open fails with ENOENT. It is refused on any other failure, on
 * anything but a regular file, or beyond kMaxBytes.
 */
#include "framework/ConfigFile.h"

#include "base/FileDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

ConfigFileRead Refused()
{
    return {ConfigFileRead::Status::Refused, {}};
}

}  // namespace

ConfigFileRead ConfigFileRead::From(const QString &path)
{
    const FileDescriptor file = FileDescriptor::Open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (!file.valid())
        return errno == ENOENT ? ConfigFileRead{Status::Missing, {}} : Refused();

    struct stat status;
    // The fstat size refuses an oversized file before any read; the loop checks the limit again as
    // bytes arrive.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxBytes)
        return Refused();

    // Read to the end rather than to the size seen: the file may grow meanwhile.
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A read interrupted by a signal is retried, not refused.
            if (errno == EINTR)
                continue;
            return Refused();
        }
        if (got == 0)
            break;
        if (bytes.size() + got > kMaxBytes)
            return Refused();
        bytes.append(buffer, got);
    }
    return {Status::Read, bytes};
}
