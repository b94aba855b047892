#include "base/SiblingTempFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest part of the file's name kept in a temporary file's name, so that
// the name stays within the usual limit of 255 bytes.
constexpr std::size_t kStemBytes = 200;
constexpr std::string_view kMarker = ".mapsmith-";
constexpr std::size_t kRandomChars = 6;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAttempts = 100;

timespec Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// When this process began to run; a temporary file last written before that
// belongs to an earlier run.
const timespec kSessionStart = Now();

bool Before(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

struct SplitPath {
    std::string folder;
    std::string name;
};

SplitPath Split(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Prefix(std::string_view targetName)
{
    return "." + std::string(targetName.substr(0, kStemBytes)) + std::string(kMarker);
}

std::string RandomChars()
{
    unsigned char random[kRandomChars] = {};
    std::size_t got = 0;
    while (got < kRandomChars) {
        const ssize_t n = ::getrandom(random + got, kRandomChars - got, 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // Should the system give no random bytes, time and process id still
    // vary the name from one attempt to the next.
    const auto fallback = static_cast<unsigned long>(Now().tv_nsec) ^ static_cast<unsigned long>(::getpid());
    std::string chars;
    for (std::size_t i = 0; i < kRandomChars; ++i) {
        const unsigned value = i < got ? random[i] : static_cast<unsigned>(fallback >> (i * 5));
        chars += kAlphabet[value % kAlphabet.size()];
    }
    return chars;
}

}  // namespace

int SiblingTempFile::Create(const std::string &targetPath, mode_t mode, std::string &tempPath)
{
    const SplitPath target = Split(targetPath);
    const std::string prefix = target.folder + "/" + Prefix(target.name);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = prefix + RandomChars();
        const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            return -1;
        }
        // A new file nobody else has open yet: the lock is always granted,
        // except on a file system without locks, where it cannot matter.
        ::flock(fd, LOCK_EX | LOCK_NB);
        tempPath = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool SiblingTempFile::IsTempOf(std::string_view name, std::string_view targetName)
{
    const std::string prefix = Prefix(targetName);
    if (name.size() != prefix.size() + kRandomChars || !name.starts_with(prefix))
        return false;
    return std::ranges::all_of(name.substr(prefix.size()),
                               [](char c) { return kAlphabet.find(c) != std::string_view::npos; });
}

void SiblingTempFile::RemoveStale(const std::string &targetPath)
{
    const SplitPath target = Split(targetPath);
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(target.folder.c_str()), ::closedir);
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder.get())) {
        if (!IsTempOf(entry->d_name, target.name))
            continue;
        const std::string path = target.folder + "/" + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat held { };
        struct stat named { };
        // Unlocked means no save holds it; the entry is removed only while it
        // is still the file that was checked.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && Before(held.st_mtim, kSessionStart)
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0
            && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.c_str());
        ::close(fd);
    }
}
