#pragma once

#include <string>
#include <string_view>

// Writes a file whole: to a temporary file beside it, then moved in its place,
// so that a failure leaves the old file as it was. Only a regular file (also
// one reached through a symbolic link) or a new name is written: a device,
// a named pipe or a folder of that name is refused and left alone.
class WholeFileWriter {
public:
    // Returns "" when written, or why not ("not a regular file", "No space
    // left on device").
    static std::string Write(const std::string &path, std::string_view bytes);
};
