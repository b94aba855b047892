#pragma once

#include "tests/app/RunUntil.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QString>
#include <gtest/gtest.h>

// Sends raw bytes as a client would and waits, the event loop running,
// until the server ends the connection; returns what it answered.
inline QByteArray SendRaw(const QString &socketPath, const QByteArray &bytes)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    EXPECT_TRUE(socket.waitForConnected(10000));
    socket.write(bytes);
    QByteArray answer;
    EXPECT_TRUE(RunUntil([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    }));
    return answer + socket.readAll();
}
