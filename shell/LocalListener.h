#pragma once

#include "base/FileDescriptor.h"

#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

// A listening local (AF_UNIX) stream socket, owner-only from the moment it
// exists, that tells when connections wait while the event loop runs. The
// socket file is removed when the listener closes, unless something else
// has taken its place meanwhile.
class LocalListener {
public:
    explicit LocalListener(std::function<void()> onPending);
    ~LocalListener();
    LocalListener(const LocalListener &) = delete;
    LocalListener &operator=(const LocalListener &) = delete;

    // Listens at socketPath, where nothing may be yet.
    bool Listen(const QString &socketPath, int backlog);
    bool IsListening() const { return m_socket.valid(); }
    void Close();

    // The next waiting connection, non-blocking; an invalid one when none
    // waits. When accepting fails for another reason (no descriptor left,
    // say) the listener closes, since the connection would wait for good.
    FileDescriptor Accept();
    // Whether waiting connections are reported; off while no more can be
    // served, so that they wait in the system's queue.
    void SetReporting(bool reporting);

private:
    std::function<void()> m_onPending;
    FileDescriptor m_socket;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
