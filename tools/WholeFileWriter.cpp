#include "tools/WholeFileWriter.h"

#include "base/FolderSync.h"
#include "base/SiblingTempFile.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kNotRegular = "not a regular file";

}  // namespace

std::string WholeFileWriter::Write(const std::string &path, std::string_view bytes)
{
    std::string target = path;
    mode_t mode = 0666;
    bool replacing = false;
    struct stat info { };
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return std::strerror(EISDIR);
        if (!S_ISREG(info.st_mode))
            return std::string(kNotRegular);
        // Through a symbolic link the file it names is replaced, not the link.
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved))
            return std::strerror(errno);
        target = resolved;
        mode = info.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return std::strerror(errno);
    } else if (::lstat(path.c_str(), &info) == 0) {
        return std::string(kNotRegular);  // a symbolic link that leads nowhere
    }

    std::string temp;
    const int fd = SiblingTempFile::Create(target, mode, temp);
    if (fd < 0)
        return std::strerror(errno);
    int error = WriteAll(fd, bytes);
    // A replaced file keeps its permissions; a new one gets them less the umask.
    if (error == 0 && replacing && ::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    SyncFolderOf(target);
    return {};
}
