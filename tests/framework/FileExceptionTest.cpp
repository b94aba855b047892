/*
 * Checks CFileException's messages and errno mapping. Each cause is built with one fixed path and
 * its message compared whole, a path holding percent signs must come out unchanged, and a table of
 * errno values, including several that share a cause and ones with no cause of their own, must map
 * as listed. FromOsError is then checked to keep the raw error, the mapped cause and the file name
 * together.
 */
#include "framework/CFileException.h"

#include <gtest/gtest.h>

#include <cerrno>

using Cause = CFileException::Cause;

namespace {

// One cause paired with the whole message expected for the fixed path.
struct MessageCase {
    Cause cause;
    const char *expected;
};

// Every message must contain the path exactly as given, with no shortening.
constexpr MessageCase kMessageCases[] = {
    {Cause::none, "No error occurred."},
    {Cause::generic, "An unknown error occurred while accessing /srv/maps/arena.rms."},
    {Cause::fileNotFound, "/srv/maps/arena.rms was not found."},
    {Cause::badPath, "/srv/maps/arena.rms contains an invalid path."},
    {Cause::tooManyOpenFiles, "/srv/maps/arena.rms could not be opened because there are too many open files."},
    {Cause::accessDenied, "Access to /srv/maps/arena.rms was denied."},
    {Cause::invalidFile, "An invalid file handle was associated with /srv/maps/arena.rms."},
    {Cause::removeCurrentDir, "/srv/maps/arena.rms could not be removed because it is the current directory."},
    {Cause::directoryFull, "/srv/maps/arena.rms could not be created because the directory is full."},
    {Cause::badSeek, "Seek failed on /srv/maps/arena.rms"},
    {Cause::hardIO, "A hardware I/O error was reported while accessing /srv/maps/arena.rms."},
    {Cause::sharingViolation, "A sharing violation occurred while accessing /srv/maps/arena.rms."},
    {Cause::lockViolation, "A locking violation occurred while accessing /srv/maps/arena.rms."},
    {Cause::diskFull, "Disk full while accessing /srv/maps/arena.rms."},
    {Cause::endOfFile, "An attempt was made to access /srv/maps/arena.rms past its end."},
};

}  // namespace

TEST(FileException, EveryCauseHasItsMessageWithTheFullPath)
{
    for (const MessageCase &c : kMessageCases) {
        const CFileException error(c.cause, "/srv/maps/arena.rms");
        // The expectations are plain ASCII, so reading them as Latin-1 gives the same text as
        // UTF-8.
        EXPECT_EQ(error.GetErrorMessage(), QString::fromLatin1(c.expected));
    }
}

TEST(FileException, PathWithPercentSignsIsInsertedLiterally)
{
    // "%" and "%2" must survive as written, so a second placeholder substitution on the finished
    // message would show here.
    const CFileException error(Cause::fileNotFound, "/tmp/100% %2 map.rms");
    EXPECT_EQ(error.GetErrorMessage(), "/tmp/100% %2 map.rms was not found.");
}

// Several errno values share a cause (EISDIR and EROFS become accessDenied, EDQUOT and EFBIG
// diskFull); 0 is none and anything unlisted, such as EPROTO or 123456, is generic.
TEST(FileException, OsErrorsMapToCauses)
{
    const struct {
        int osError;
        Cause cause;
    } cases[] = {
        {0, Cause::none},
        {ENOENT, Cause::fileNotFound},
        {ENOTDIR, Cause::badPath},
        {ENAMETOOLONG, Cause::badPath},
        {EMFILE, Cause::tooManyOpenFiles},
        {EACCES, Cause::accessDenied},
        {EISDIR, Cause::accessDenied},
        {EROFS, Cause::accessDenied},
        {EBADF, Cause::invalidFile},
        {EIO, Cause::hardIO},
        {EWOULDBLOCK, Cause::sharingViolation},
        {ENOLCK, Cause::lockViolation},
        {ENOSPC, Cause::diskFull},
        {EDQUOT, Cause::diskFull},
        {EFBIG, Cause::diskFull},
        {EPROTO, Cause::generic},
        {123456, Cause::generic},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CFileException::OsErrorToCause(c.osError), c.cause) << "errno " << c.osError;

    // The object keeps the raw errno next to the mapped cause and the file name.
    const CFileException fromOs = CFileException::FromOsError(ENOSPC, "/m/a.rms");
    EXPECT_EQ(fromOs.m_cause, Cause::diskFull);
    EXPECT_EQ(fromOs.m_lOsError, ENOSPC);
    EXPECT_EQ(fromOs.m_strFileName, "/m/a.rms");
}
