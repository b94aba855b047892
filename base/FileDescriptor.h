#pragma once

#include <sys/types.h>

#include <utility>

// An open file, closed when the holder goes unless closed explicitly before.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    FileDescriptor(FileDescriptor &&other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    FileDescriptor &operator=(FileDescriptor &&other) noexcept;

    // Opens path going on after interruptions, never becoming the
    // controlling terminal and never passed on to programs we start. The
    // holder is invalid and errno tells why when it failed.
    static FileDescriptor Open(const char *path, int flags, mode_t mode = 0);

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Returns 0 or the errno of close.
    int Close();

private:
    int m_fd;
};
