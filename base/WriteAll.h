#pragma once

#include <string_view>

// Writes every byte to fd, going on after interruptions and short writes.
// Returns 0, or the errno that stopped it; a write that stores nothing of what
// it was given means the disk is full (ENOSPC).
int WriteAll(int fd, std::string_view bytes);
