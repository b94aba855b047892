/*
 * Owns a non-blocking listening Unix-domain socket and a QSocketNotifier that calls onPending when
 * connections wait. Listen binds the socket and records its file's device and inode. Accept takes
 * connections one at a time. Close disables the notifier, closes the socket and unlinks the file
 * only if it is still that same file. Listen and the destructor both go through Close, so a
 * listener can listen again.
 */
#include "shell/LocalListener.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

LocalListener::LocalListener(std::function<void()> onPending)
    : m_onPending(std::move(onPending))
{
}

LocalListener::~LocalListener()
{
    // The notifier is deleted here directly, so Close finds none to disable or to schedule for
    // deletion.
    m_notifier.reset();
    Close();
}

bool LocalListener::Listen(const QString &socketPath, int backlog)
{
    Close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // The path must not be empty and must leave room for the terminating zero in sun_path, which
    // the zero-initialised address supplies.
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));

    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // The socket file takes the socket's mode when it is made: owner-only
    // before bind leaves no moment in which others may connect.
    struct stat status;
    if (!socket.valid() || ::fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0
        || ::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(socket.get(), backlog) != 0 || ::lstat(name.constData(), &status) != 0)
        return false;
    // The lstat after listen identifies the file that bind made, so Close can tell it from a file
    // that replaced it.
    m_path = name;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_socket = std::move(socket);
    m_notifier = std::make_unique<QSocketNotifier>(m_socket.get(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { m_onPending(); });
    return true;
}

void LocalListener::Close()
{
    if (!m_socket.valid())
        return;
    // Disabled at once, deleted later: its own signal may be running.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    m_socket.Close();
    // Only our own socket file: a later instance may have put its own there.
    struct stat status;
    if (::lstat(m_path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_dev == m_device
        && status.st_ino == m_inode)
        ::unlink(m_path.constData());
}

FileDescriptor LocalListener::Accept()
{
    while (m_socket.valid()) {
        const int connection = ::accept4(m_socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0)
            return FileDescriptor(connection);
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
            continue;
        case EAGAIN:
            // An empty queue leaves the listener open; only other errors close it.
            return FileDescriptor();
        default:
            Close();
            return FileDescriptor();
        }
    }
    return FileDescriptor();
}

void LocalListener::SetReporting(bool reporting)
{
    if (m_notifier)
        m_notifier->setEnabled(reporting);
}
