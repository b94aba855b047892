#pragma once

// Whether the process at the other end of a connected local socket runs as
// this process's user (SO_PEERCRED): a socket of someone else is never
// handed a request, nor served one.
bool PeerIsSameUser(int socketDescriptor);
