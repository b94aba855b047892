#pragma once

#include "base/FileDescriptor.h"
#include "shell/LocalListener.h"
#include "shell/ShellRequest.h"

#include <QString>

#include <deque>
#include <functional>
#include <list>
#include <memory>

class QObject;
class QTimer;

// The running instance's end of the single-instance channel: a per-user
// local socket, owner-only, in a private runtime folder (see
// PrivateRuntimeFolder). A later start connects, writes one request (see
// ShellRequest) ended by a NUL byte and waits for a one-byte answer: '1'
// when the request was taken, '0' for anything else. Connections from
// another user are closed unanswered.
//
// Every connection is bounded: at most kMaxRequestBytes before the NUL and
// kConnectionTimeoutMs in all, else it is dropped unanswered. At most
// kMaxConnections are held at once; later ones wait in the system's queue,
// so a flood of clients cannot use up the program's file descriptors. Should
// the listening socket still fail, the server listens again.
//
// Taken requests are carried out one at a time on the GUI thread, in order,
// while the gate agrees (the main window accepts them); until then they
// wait. When kMaxQueuedRequests wait already, a request is answered '0' so
// that the later start carries it out itself.
class ShellRequestServer {
public:
    static constexpr qsizetype kMaxRequestBytes = 64 * 1024;
    static constexpr int kConnectionTimeoutMs = 2000;
    static constexpr size_t kMaxConnections = 16;
    static constexpr size_t kMaxQueuedRequests = 64;
    // How often a waiting request asks the gate again.
    static constexpr int kRetryMs = 100;
    // How often a listening server checks that its socket still listens.
    static constexpr int kWatchMs = 1000;

    enum class ListenResult {
        Listening,
        AlreadyRunning,
        Failed
    };

    using Handler = std::function<void(const ShellRequest &)>;
    using Gate = std::function<bool()>;

    // The socket of the user's running instance:
    // <private runtime folder>/mapsmith-<uid>.socket; empty when the user
    // has no private folder, so that every start runs on its own.
    static QString DefaultSocketPath();

    explicit ShellRequestServer(QString socketPath = DefaultSocketPath());
    ~ShellRequestServer();
    ShellRequestServer(const ShellRequestServer &) = delete;
    ShellRequestServer &operator=(const ShellRequestServer &) = delete;

    // Starts listening unless an instance of this user already answers on
    // the socket. A socket file that refuses connections (left by an
    // instance that died) is replaced; one that does not answer in time is
    // taken for a busy instance and left alone. A lock file beside the
    // socket keeps two simultaneous first starts from both taking it.
    ListenResult Listen();
    bool IsListening() const;
    const QString &SocketPath() const { return m_strSocketPath; }

    void SetHandler(Handler handler);
    // Without a gate every taken request is carried out at once.
    void SetGate(Gate gate);

private:
    class Connection;

    void Accept();
    void Serve(FileDescriptor socket);
    void ReadFrom(Connection &connection);
    void Finish(Connection &connection, const QByteArray &text);
    void Release(Connection &connection);
    void CarryOutQueued();

    QString m_strSocketPath;
    // Queued calls and timers report to this.
    std::unique_ptr<QObject> m_context;
    std::unique_ptr<QTimer> m_watch;
    std::unique_ptr<QTimer> m_gateWait;
    // Declared after the context: connections go before the calls they queue.
    std::list<std::unique_ptr<Connection>> m_connections;
    LocalListener m_listener;
    Handler m_handler;
    Gate m_gate;
    std::deque<ShellRequest> m_queue;
    bool m_bCarryingOut = false;
};
