#include "shell/ShellRequestClient.h"

#include "shell/PeerUser.h"

#include <QLocalSocket>

bool ShellRequestClient::HandOver(const ShellRequest &request, const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    QByteArray bytes = request.ToBytes();
    if (bytes.size() > ShellRequestServer::kMaxRequestBytes || bytes.contains('\0'))
        return false;
    bytes.append('\0');

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    // Whoever listens there must be this user: another could learn the
    // paths and keep them from opening.
    if (!PeerIsSameUser(socket.socketDescriptor()))
        return false;
    socket.write(bytes);
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAnswerTimeoutMs))
            return false;
    }
    return socket.read(1) == "1";
}
