#pragma once

#include "base/FileDescriptor.h"

#include <QString>

// The lock that keeps two simultaneous first starts from both taking the
// single-instance socket: an advisory lock on a file beside it, which goes
// with the process that holds it. Only a regular file (or a new one) is used,
// opened without blocking: a named pipe or a device put there by mistake or
// by someone else could otherwise hold every start, or be disturbed. The lock
// is best effort: whoever cannot take it goes on without it.
class InstanceStartLock {
public:
    // Waits up to timeoutMs for the lock.
    InstanceStartLock(const QString &path, int timeoutMs);

private:
    FileDescriptor m_file;
};
