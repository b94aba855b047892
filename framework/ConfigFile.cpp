#include "framework/ConfigFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

ConfigFileRead Refused()
{
    return {ConfigFileRead::Status::Refused, {}};
}

}  // namespace

ConfigFileRead ConfigFileRead::From(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno == ENOENT ? ConfigFileRead{Status::Missing, {}} : Refused();
    const Descriptor file(fd);

    struct stat status;
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxBytes)
        return Refused();

    // Read to the end rather than to the size seen: the file may grow meanwhile.
    QByteArray bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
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
