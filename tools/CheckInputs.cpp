#include "tools/CheckInputs.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kLargestScript = 0xFFFFFFFEu;

bool IsScriptName(const fs::path &path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".rms";
}

void AddFolder(const std::string &folder, std::vector<CheckInput> &inputs)
{
    std::vector<std::string> found;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, error);
    if (error) {
        inputs.push_back({folder, false, error.message()});
        return;
    }
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) {
            inputs.push_back({folder, false, error.message()});
            return;
        }
        std::error_code typeError;
        if (IsScriptName(it->path()) && !it->is_directory(typeError))
            found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    for (std::string &path : found)
        inputs.push_back({std::move(path), false, {}});
}

std::string ReadFailure(int error)
{
    return std::strerror(error);
}

bool ReadAll(int fd, std::string &bytes, std::string &error)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = ReadFailure(errno);
            return false;
        }
        if (got == 0)
            return true;
        if (bytes.size() + static_cast<std::size_t>(got) > kLargestScript) {
            error = "larger than 4 GiB, more than the checker handles";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::vector<CheckInput> CollectInputs(const std::vector<std::string> &arguments)
{
    std::vector<CheckInput> inputs;
    for (const std::string &argument : arguments) {
        if (argument == "-") {
            inputs.push_back({"<stdin>", true, {}});
            continue;
        }
        std::error_code error;
        if (fs::is_directory(argument, error))
            AddFolder(argument, inputs);
        else
            inputs.push_back({argument, false, {}});
    }
    return inputs;
}

ReadScript ReadInput(const CheckInput &input)
{
    if (!input.error.empty())
        return {std::nullopt, input.error};
    std::string bytes;
    std::string error;
    if (input.standardInput) {
        if (!ReadAll(STDIN_FILENO, bytes, error))
            return {std::nullopt, error};
        return {std::move(bytes), {}};
    }
    const int fd = ::open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {std::nullopt, ReadFailure(errno)};
    struct stat info { };
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(fd);
            return {std::nullopt, ReadFailure(EISDIR)};
        }
        if (S_ISREG(info.st_mode)) {
            if (static_cast<std::uint64_t>(info.st_size) > kLargestScript) {
                ::close(fd);
                return {std::nullopt, "larger than 4 GiB, more than the checker handles"};
            }
            bytes.reserve(static_cast<std::size_t>(info.st_size));
        }
    }
    const bool read = ReadAll(fd, bytes, error);
    ::close(fd);
    if (!read)
        return {std::nullopt, error};
    return {std::move(bytes), {}};
}
