#include "shell/ShellRequestServer.h"

#include "shell/InstanceStartLock.h"
#include "shell/PeerUser.h"
#include "shell/PrivateRuntimeFolder.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

#include <utility>

namespace {

constexpr int kLockTimeoutMs = 3000;
constexpr int kProbeTimeoutMs = 1000;

enum class Probe {
    Answers,  // an instance of this user
    Nobody,  // no socket, or one that refuses: left by an instance that died
    Busy,  // no answer in time: a full queue of a live instance, say
};

// Who is at the socket; a listener of another user is no instance of ours.
Probe ProbeSocket(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    if (probe.waitForConnected(kProbeTimeoutMs))
        return PeerIsSameUser(probe.socketDescriptor()) ? Probe::Answers : Probe::Nobody;
    switch (probe.error()) {
    case QLocalSocket::ConnectionRefusedError:
    case QLocalSocket::ServerNotFoundError:
        return Probe::Nobody;
    default:
        return Probe::Busy;
    }
}

}  // namespace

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
{
    // Qt closes the listening socket for good when accepting fails (no
    // descriptor left, say), without a signal: listen again until it works.
    m_watch->setInterval(kWatchMs);
    QObject::connect(m_watch.get(), &QTimer::timeout, m_context.get(), [this] {
        if (IsListening())
            return;
        m_server.reset();
        // Only another instance that answers ends the watch: a probe that got
        // no answer (no descriptor left for it, say) is tried again.
        if (Listen() == ListenResult::AlreadyRunning && ProbeSocket(m_strSocketPath) == Probe::Answers)
            m_watch->stop();
    });
    m_gateWait->setInterval(kRetryMs);
    QObject::connect(m_gateWait.get(), &QTimer::timeout, m_context.get(), [this] { CarryOutQueued(); });
}

ShellRequestServer::~ShellRequestServer()
{
    // The connections go first, while the count they report to still exists.
    m_server.reset();
}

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
    QLocalServer::removeServer(m_strSocketPath);

    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // While every connection slot is taken, Qt stops accepting once this
    // many wait; the rest wait in the system's queue without a descriptor.
    server->setMaxPendingConnections(kMaxConnections);
    if (!server->listen(m_strSocketPath))
        return ListenResult::Failed;
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] { Accept(); });
    m_server = std::move(server);
    m_watch->start();
    return ListenResult::Listening;
}

bool ShellRequestServer::IsListening() const
{
    return m_server && m_server->isListening();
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
    if (!m_server)
        return;
    while (m_nConnections < kMaxConnections) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        Serve(socket);
    }
}

void ShellRequestServer::Serve(QLocalSocket *socket)
{
    ++m_nConnections;
    QObject::connect(socket, &QObject::destroyed, m_context.get(), [this] {
        --m_nConnections;
        QMetaObject::invokeMethod(
            m_context.get(), [this] { Accept(); }, Qt::QueuedConnection);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsSameUser(socket->socketDescriptor())) {
        Release(socket);
        return;
    }

    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, socket, [this, socket] { Release(socket); });
    deadline->start(kConnectionTimeoutMs);

    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->read(kMaxRequestBytes + 1 - buffer->size()));
        const qsizetype end = buffer->indexOf('\0');
        if (end >= 0) {
            QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
            Finish(socket, buffer->left(end));
        } else if (buffer->size() > kMaxRequestBytes) {
            Release(socket);
        }
    });
}

void ShellRequestServer::Release(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

void ShellRequestServer::Finish(QLocalSocket *socket, const QByteArray &text)
{
    const std::optional<ShellRequest> request = ShellRequest::ParseBytes(text);
    const bool taken = request && m_queue.size() < kMaxQueuedRequests;
    socket->write(taken ? "1" : "0", 1);
    socket->disconnectFromServer();
    if (!taken)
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
