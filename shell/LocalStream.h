#pragma once

#include "base/FileDescriptor.h"

#include <QByteArray>
#include <QString>

// The connecting end of a local (AF_UNIX) stream socket, used with bounded
// blocking waits: a later start handing over its request, or a start
// probing who listens on the single-instance socket.
class LocalStream {
public:
    enum class ConnectResult {
        Connected,
        Nobody,  // no socket there, or one that refuses: nobody listens
        NoAnswer,  // not taken in time (a full queue), or no descriptor left
    };

    ConnectResult ConnectTo(const QString &socketPath, int timeoutMs);
    int Descriptor() const { return m_socket.get(); }

    // Whether all of bytes went out within timeoutMs.
    bool Write(const QByteArray &bytes, int timeoutMs);
    // The next bytes that arrive within timeoutMs, at most maxBytes; empty
    // at the end of the stream, on an error or when the time is up.
    QByteArray Read(qsizetype maxBytes, int timeoutMs);

private:
    FileDescriptor m_socket;
};
