/*
 * Gives a connecting Unix-domain stream socket blocking calls with deadlines, though the
 * descriptor itself is non-blocking. ConnectTo sorts failures into nobody listening and no answer
 * in time. Write and Read retry on EINTR and use poll on EAGAIN, against one deadline per call.
 * The timeout therefore bounds the whole call, not each wait. Both act on the socket ConnectTo
 * left, which is invalid after a failed connect.
 */
#include "shell/LocalStream.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kConnectRetry = std::chrono::milliseconds(10);

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamping at 0 makes poll return at once after the deadline, instead of waiting forever on a
    // negative timeout.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for events on the socket until the deadline; false when the time is
// up or polling failed.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0)
            return true;
        // Each retry after EINTR recomputes the time left, so interruptions do not stretch the
        // wait.
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace

LocalStream::ConnectResult LocalStream::ConnectTo(const QString &socketPath, int timeoutMs)
{
    // Any earlier connection is dropped first, so a failed attempt leaves the stream unconnected.
    m_socket = FileDescriptor();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socketPath);
    // A path that does not fit cannot be listened on either.
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return ConnectResult::Nobody;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));

    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid())
        return ConnectResult::NoAnswer;
    // A local connect either completes at once or finds the listener's queue
    // full, which may clear as the listener takes connections: try again.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            break;
        switch (errno) {
        case EINTR:
            continue;
        case ENOENT:
        case ECONNREFUSED:
        case EINVAL:
            // A missing file, a socket that refuses, or an unusable address all count as no
            // listener.
            return ConnectResult::Nobody;
        case EAGAIN:
            if (Clock::now() >= deadline)
                return ConnectResult::NoAnswer;
            std::this_thread::sleep_for(kConnectRetry);
            continue;
        default:
            return ConnectResult::NoAnswer;
        }
    }
    m_socket = std::move(socket);
    return ConnectResult::Connected;
}

bool LocalStream::Write(const QByteArray &bytes, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    qsizetype written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL makes a closed peer give an EPIPE error instead of a SIGPIPE that would end
        // the process.
        const ssize_t sent = ::send(m_socket.get(), bytes.constData() + written,
                                    static_cast<size_t>(bytes.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && errno == EAGAIN) {
            if (!WaitFor(m_socket.get(), POLLOUT, deadline))
                return false;
        } else {
            // A zero-byte send or any other error fails the write, and part of the bytes may
            // already have been sent.
            return false;
        }
    }
    return true;
}

QByteArray LocalStream::Read(qsizetype maxBytes, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::recv(m_socket.get(), bytes.data(), static_cast<size_t>(maxBytes), 0);
        // Zero bytes means the end of the stream and returns empty, just as errors and timeouts
        // do, so callers cannot tell these cases apart.
        if (got >= 0) {
            bytes.truncate(got);
            return bytes;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || !WaitFor(m_socket.get(), POLLIN, deadline))
            return {};
    }
}
