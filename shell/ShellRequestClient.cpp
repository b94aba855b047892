#include "shell/ShellRequestClient.h"

#include "shell/LocalStream.h"
#include "shell/PeerUser.h"

bool ShellRequestClient::HandOver(const ShellRequest &request, const QString &socketPath)
{
    if (socketPath.isEmpty())
        return false;
    QByteArray bytes = request.ToBytes();
    if (bytes.size() > ShellRequestServer::kMaxRequestBytes || bytes.contains('\0'))
        return false;
    bytes.append('\0');

    LocalStream socket;
    if (socket.ConnectTo(socketPath, kConnectTimeoutMs) != LocalStream::ConnectResult::Connected)
        return false;
    // Whoever listens there must be this user: another could learn the
    // paths and keep them from opening.
    if (!PeerIsSameUser(socket.Descriptor()))
        return false;
    return socket.Write(bytes, kAnswerTimeoutMs) && socket.Read(1, kAnswerTimeoutMs) == "1";
}
