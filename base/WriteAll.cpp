/*
 * Loops write, dropping what each call stored from the front of the view until nothing is left.
 */
#include "base/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <unistd.h>

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // Each call is capped at SSIZE_MAX, since a larger count could not be reported in the
        // signed result.
        const ssize_t written = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), SSIZE_MAX));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}
