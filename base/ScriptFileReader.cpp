/*
 * Reads a whole script into a string, from a named file or standard input, returning either the
 * bytes or an error text. Both go through ReadAll, which appends 64 KiB reads until end of file. A
 * named file is checked with fstat on the descriptor already open, so the type and size tested
 * belong to the file actually read.
 */
#include "base/ScriptFileReader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kLargestScript = 0xFFFFFFFEu;
constexpr std::string_view kTooLarge = "larger than 4 GiB, more than the language core handles";

bool ReadAll(int fd, std::string &bytes, std::string &error)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            return false;
        }
        if (got == 0)
            return true;
        // Checked before appending, so the string never passes the limit, even when a file grew
        // after fstat or standard input has no known size.
        if (bytes.size() + static_cast<std::size_t>(got) > kLargestScript) {
            error = kTooLarge;
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

ReadScript ScriptFileReader::Read(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {std::nullopt, std::strerror(errno)};
    struct stat info { };
    std::string error;
    if (::fstat(fd, &info) != 0)
        error = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        error = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        error = "not a regular file";
    else if (static_cast<std::uint64_t>(info.st_size) > kLargestScript)
        error = kTooLarge;
    std::string bytes;
    if (error.empty()) {
        // Reserving the stated size avoids regrowth, but the loop still reads to end of file
        // rather than trusting st_size.
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        ReadAll(fd, bytes, error);
    }
    ::close(fd);
    if (!error.empty())
        return {std::nullopt, error};
    return {std::move(bytes), {}};
}

ReadScript ScriptFileReader::ReadStandardInput()
{
    std::string bytes;
    std::string error;
    if (!ReadAll(STDIN_FILENO, bytes, error))
        return {std::nullopt, error};
    return {std::move(bytes), {}};
}
