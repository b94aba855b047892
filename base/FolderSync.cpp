/*
 * Opens the folder part of a path and fsyncs it, ignoring any failure.
 */
#include "base/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

void SyncFolderOf(const std::string &filePath)
{
    const std::size_t slash = filePath.rfind('/');
    // A bare name means the current folder and "/x" the root, where cutting at the slash would
    // leave an empty path.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/"
                                                                             : filePath.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
