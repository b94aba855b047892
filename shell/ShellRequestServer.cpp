#include "shell/ShellRequestServer.h"

#include "shell/InstanceStartLock.h"
#include "shell/LocalStream.h"
#include "shell/PeerUser.h"
#include "shell/PrivateRuntimeFolder.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

constexpr int kLockTimeoutMs = 3000;
constexpr int kProbeTimeoutMs = 1000;
// Connections beyond those being served wait here, in the system's queue.
constexpr int kListenBacklog = 50;

enum class Probe {
    Answers,  // an instance of this user
    Nobody,  // no socket, or one that refuses: left by an instance that died
    Busy,  // no answer in time: a full queue of a live instance, say
};

// Who is at the socket; a listener of another user is no instance of ours.
Probe ProbeSocket(const QString &socketPath)
{
    LocalStream probe;
    switch (probe.ConnectTo(socketPath, kProbeTimeoutMs)) {
    case LocalStream::ConnectResult::Connected:
        return PeerIsSameUser(probe.Descriptor()) ? Probe::Answers : Probe::Nobody;
    case LocalStream::ConnectResult::Nobody:
        return Probe::Nobody;
    case LocalStream::ConnectResult::NoAnswer:
        break;
    }
    return Probe::Busy;
}

}  // namespace

// One accepted connection: what it has said so far, and its deadline.
class ShellRequestServer::Connection {
public:
    explicit Connection(FileDescriptor connected)
        : socket(std::move(connected))
        , readable(socket.get(), QSocketNotifier::Read)
    {
        deadline.setSingleShot(true);
    }

    FileDescriptor socket;
    QSocketNotifier readable;
    QTimer deadline;
    QByteArray said;
};

QString ShellRequestServer::DefaultSocketPath()
{
    const std::optional<QString> folder = PrivateRuntimeFolder::Find();
    return folder ? QString("%1/mapsmith-%2.socket").arg(*folder).arg(getuid()) : QString();
}

ShellRequestServer::ShellRequestServer(QString socketPath)
    : m_strSocketPath(std::move(socketPath))
    , m_context(std::make_unique<QObject>())
    , m_watch(std::make_unique<QTimer>())
    , m_gateWait(std::make_unique<QTimer>())
    , m_listener([this] { Accept(); })
{
    // The listener closes when accepting fails (no descriptor left, say):
    // listen again until it works.
    m_watch->setInterval(kWatchMs);
    QObject::connect(m_watch.get(), &QTimer::timeout, m_context.get(), [this] {
        if (IsListening())
            return;
        // Only another instance that answers ends the watch: a probe that got
        // no answer (no descriptor left for it, say) is tried again.
        if (Listen() == ListenResult::AlreadyRunning && ProbeSocket(m_strSocketPath) == Probe::Answers)
            m_watch->stop();
    });
    m_gateWait->setInterval(kRetryMs);
    QObject::connect(m_gateWait.get(), &QTimer::timeout, m_context.get(), [this] { CarryOutQueued(); });
}

ShellRequestServer::~ShellRequestServer() = default;

ShellRequestServer::ListenResult ShellRequestServer::Listen()
{
    if (IsListening())
        return ListenResult::Listening;
    if (m_strSocketPath.isEmpty())
        return ListenResult::Failed;

    // Best effort: without the lock the worst case is two first instances.
    const InstanceStartLock lock(m_strSocketPath + ".lock", kLockTimeoutMs);

    // Only a socket that refuses is replaced: one that does not answer in
    // time may belong to a live instance whose queue is full, which would
    // be unreachable for good once its socket is gone.
    if (ProbeSocket(m_strSocketPath) != Probe::Nobody)
        return ListenResult::AlreadyRunning;
    ::unlink(QFile::encodeName(m_strSocketPath).constData());
    if (!m_listener.Listen(m_strSocketPath, kListenBacklog))
        return ListenResult::Failed;
    m_watch->start();
    return ListenResult::Listening;
}

bool ShellRequestServer::IsListening() const
{
    return m_listener.IsListening();
}

void ShellRequestServer::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

void ShellRequestServer::SetGate(Gate gate)
{
    m_gate = std::move(gate);
}

void ShellRequestServer::Accept()
{
    while (m_connections.size() < kMaxConnections) {
        FileDescriptor socket = m_listener.Accept();
        if (!socket.valid())
            break;
        Serve(std::move(socket));
    }
    m_listener.SetReporting(m_connections.size() < kMaxConnections);
}

void ShellRequestServer::Serve(FileDescriptor socket)
{
    // Closed unanswered.
    if (!PeerIsSameUser(socket.get()))
        return;
    Connection &connection = *m_connections.emplace_back(std::make_unique<Connection>(std::move(socket)));
    QObject::connect(&connection.deadline, &QTimer::timeout, m_context.get(), [this, &connection] { Release(connection); });
    QObject::connect(&connection.readable, &QSocketNotifier::activated, m_context.get(),
                     [this, &connection] { ReadFrom(connection); });
    connection.deadline.start(kConnectionTimeoutMs);
}

void ShellRequestServer::ReadFrom(Connection &connection)
{
    for (;;) {
        const qsizetype before = connection.said.size();
        // One byte past the limit tells a request that is too long.
        connection.said.resize(kMaxRequestBytes + 1);
        const ssize_t got = ::recv(connection.socket.get(), connection.said.data() + before,
                                   static_cast<size_t>(kMaxRequestBytes + 1 - before), 0);
        connection.said.resize(before + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return;
        // The client left before the end of its request, or the connection failed.
        if (got <= 0) {
            Release(connection);
            return;
        }
        const qsizetype end = connection.said.indexOf('\0', before);
        if (end >= 0) {
            Finish(connection, connection.said.left(end));
            return;
        }
        if (connection.said.size() > kMaxRequestBytes) {
            Release(connection);
            return;
        }
    }
}

void ShellRequestServer::Release(Connection &connection)
{
    if (!connection.socket.valid())
        return;
    connection.readable.setEnabled(false);
    connection.deadline.stop();
    connection.socket.Close();
    // Removed from the event loop, since its own signal may be running; its
    // place goes to a connection that waits.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, gone = &connection] {
            std::erase_if(m_connections, [gone](const std::unique_ptr<Connection> &held) { return held.get() == gone; });
            Accept();
        },
        Qt::QueuedConnection);
}

void ShellRequestServer::Finish(Connection &connection, const QByteArray &text)
{
    const std::optional<ShellRequest> request = ShellRequest::ParseBytes(text);
    const bool taken = request && m_queue.size() < kMaxQueuedRequests;
    // A new connection has room for one byte, so this does not wait. A
    // request whose answer did not go out is left to the later start.
    const bool answered = ::send(connection.socket.get(), taken ? "1" : "0", 1, MSG_NOSIGNAL) == 1;
    Release(connection);
    if (!taken || !answered)
        return;
    m_queue.push_back(*request);
    // Carried out from the event loop rather than inside the socket's
    // signal, so a handler that runs a modal dialog cannot pull the socket
    // from under itself.
    QMetaObject::invokeMethod(
        m_context.get(), [this] { CarryOutQueued(); }, Qt::QueuedConnection);
}

void ShellRequestServer::CarryOutQueued()
{
    // One request per turn of the event loop, and none while another is
    // still being carried out (its dialogs run the loop meanwhile).
    if (m_bCarryingOut || m_queue.empty())
        return;
    if (m_gate && !m_gate()) {
        m_gateWait->start();
        return;
    }
    m_gateWait->stop();
    const ShellRequest request = m_queue.front();
    m_queue.pop_front();
    m_bCarryingOut = true;
    if (m_handler)
        m_handler(request);
    m_bCarryingOut = false;
    if (!m_queue.empty())
        QMetaObject::invokeMethod(
            m_context.get(), [this] { CarryOutQueued(); }, Qt::QueuedConnection);
}
