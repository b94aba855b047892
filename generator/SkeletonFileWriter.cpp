#include "generator/SkeletonFileWriter.h"

#include "base/FolderSync.h"
#include "base/SiblingTempFile.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kExtension = ".rms";

// Raised by the file sink so that the composer stops at the failed chunk.
struct WriteError {
    int error;
};

void AppendWithCrLf(std::string &out, std::string_view text)
{
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string_view::npos) {
            out.append(text.substr(start));
            break;
        }
        out.append(text.substr(start, lineFeed - start));
        out.append("\r\n");
        start = lineFeed + 1;
    }
}

std::string AbsolutePath(const std::string &name)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(name, error);
    return error ? name : path.string();
}

// Gives the complete temporary file the final name, never replacing an entry
// of that name. Returns 0 or the errno; EEXIST when the name is taken.
int LinkIntoPlace(const std::string &temp, const std::string &final)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // A file system without the exclusive rename may still offer hard links,
    // which never replace an entry either.
    if (::link(temp.c_str(), final.c_str()) != 0)
        return errno;
    ::unlink(temp.c_str());
    return 0;
}

}  // namespace

std::string SkeletonFileWriter::FileNameFor(const GenerationSettings &settings)
{
    return settings.m_strFileName + std::string(kExtension);
}

SkeletonWriteResult SkeletonFileWriter::WriteFile(const GenerationSettings &settings)
{
    return WriteFile(settings, FileNameFor(settings));
}

SkeletonWriteResult SkeletonFileWriter::WriteFile(const GenerationSettings &settings, const std::string &fileName)
{
    SkeletonWriteResult result;
    result.fullPath = AbsolutePath(fileName);
    const auto fail = [&result](SkeletonWriteOutcome outcome, int error) {
        result.outcome = outcome;
        result.error = outcome == SkeletonWriteOutcome::Exists ? 0 : error;
        return result;
    };

    // Any entry of that name, a folder or a dangling link included, is taken.
    struct stat existing { };
    if (::lstat(result.fullPath.c_str(), &existing) == 0)
        return fail(SkeletonWriteOutcome::Exists, 0);
    if (errno != ENOENT)
        return fail(SkeletonWriteOutcome::CannotCreate, errno);

    // The script is written under a temporary name and gets its own name
    // only when complete, so that a run that is killed or fails part-way
    // never leaves a partial file under the name.
    std::string temp;
    const int fd = SiblingTempFile::Create(result.fullPath, 0666, temp);
    if (fd < 0)
        return fail(SkeletonWriteOutcome::CannotCreate, errno);

    int error = 0;
    try {
        WriteTo(settings, [fd](std::string_view chunk) {
            if (const int failed = WriteAll(fd, chunk); failed != 0)
                throw WriteError{failed};
        });
    } catch (const WriteError &failure) {
        error = failure.error;
    } catch (...) {
        ::unlink(temp.c_str());
        ::close(fd);
        throw;
    }
    // A file system that cannot sync (EINVAL) has nothing more to flush.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        ::close(fd);
        return fail(SkeletonWriteOutcome::WriteFailed, error);
    }
    // Still held while it gets its name, so that a clean-up of stale
    // temporary files sees it in use.
    error = LinkIntoPlace(temp, result.fullPath);
    if (error != 0) {
        ::unlink(temp.c_str());
        ::close(fd);
        return fail(error == EEXIST ? SkeletonWriteOutcome::Exists : SkeletonWriteOutcome::CannotCreate, error);
    }
    ::close(fd);
    SyncFolderOf(result.fullPath);
    return result;
}

void SkeletonFileWriter::WriteTo(const GenerationSettings &settings, const ChunkReceiver &sink)
{
    std::string converted;
    SkeletonComposer::Compose(settings, [&](std::string_view chunk) {
        converted.clear();
        AppendWithCrLf(converted, chunk);
        sink(converted);
    });
}
