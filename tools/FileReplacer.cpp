#include "tools/FileReplacer.h"

#include "base/FileDescriptor.h"
#include "base/FolderSync.h"
#include "base/SiblingTempFile.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool SameState(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

FileReplacer::FileReplacer(std::string path)
    : m_path(std::move(path))
{
    char resolved[PATH_MAX];
    m_target = ::realpath(m_path.c_str(), resolved) ? std::string(resolved) : m_path;
    if (::stat(m_target.c_str(), &m_before) != 0)
        m_statError = errno;
}

std::string FileReplacer::Replace(std::string_view bytes) const
{
    if (m_statError != 0)
        return std::strerror(m_statError);
    if (!S_ISREG(m_before.st_mode))
        return "not a regular file";
    if (m_before.st_nlink != 1)
        return "the file has other names (hard links), which replacing it would part from it";

    std::string temp;
    FileDescriptor file(SiblingTempFile::Create(m_target, 0600, temp));
    if (!file.valid())
        return std::strerror(errno);
    const auto fail = [&temp](int error) {
        ::unlink(temp.c_str());
        return std::string(std::strerror(error));
    };
    // The owner may be kept only by root; the group and the bits always can be.
    if (::fchown(file.get(), m_before.st_uid, m_before.st_gid) != 0)
        ::fchown(file.get(), static_cast<uid_t>(-1), m_before.st_gid);
    if (::fchmod(file.get(), m_before.st_mode & 07777) != 0)
        return fail(errno);
    if (const int error = WriteAll(file.get(), bytes); error != 0)
        return fail(error);
    // A file system that cannot sync (EINVAL) has nothing more to flush.
    if (::fsync(file.get()) != 0 && errno != EINVAL)
        return fail(errno);
    struct stat now { };
    if (::stat(m_target.c_str(), &now) != 0)
        return fail(errno);
    if (!SameState(now, m_before)) {
        ::unlink(temp.c_str());
        return "the file changed while it was being formatted";
    }
    // Renamed while still open and locked, so that no clean-up of stale
    // temporary files takes it for one.
    if (::rename(temp.c_str(), m_target.c_str()) != 0)
        return fail(errno);
    file.Close();
    SyncFolderOf(m_target);
    return {};
}
