/*
 * Compares the peer's user id, as the kernel reports it for the socket, with this process's real
 * user id.
 */
#include "shell/PeerUser.h"

#include <sys/socket.h>
#include <unistd.h>

bool PeerIsSameUser(int socketDescriptor)
{
    struct ucred credentials { };
    socklen_t length = sizeof credentials;
    // A negative descriptor, a failed query or a reply of another size all answer no.
    if (socketDescriptor < 0
        || ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof credentials)
        return false;
    return credentials.uid == getuid();
}
