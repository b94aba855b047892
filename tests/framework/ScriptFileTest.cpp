/*
 * Tests ScriptFile::Load and Save on real files in a per-test temporary folder: byte-exact round
 * trips, the size limit, each failure's cause and message, and how a save replaces a file. Save is
 * checked to leave no extra entries, keep permissions, symbolic and hard links and the owner,
 * write in place when the folder takes no new entries, and restore from a backup when an in-place
 * write stops. Disk-full cases run in a child process with a lowered file-size limit so the limit
 * never reaches the test process; lock cases hold ForeignLock objects. Tests needing root or
 * chattr skip themselves.
 */
#include "framework/ScriptFile.h"

#include "framework/AppProfile.h"

#include "tests/support/RawFiles.h"
#include "tests/support/ScriptSamples.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <sys/stat.h>

using Cause = CFileException::Cause;

namespace {

// The limit the application gives its script documents.
constexpr qsizetype kMaxBytes = 1048575;

// Each test gets its own QTemporaryDir, removed with the fixture, so folder listings start empty.
class ScriptFileTest : public ::testing::Test {
protected:
    // Save backups go to the folder the application names.
    void SetUp() override { AfxSetAppProfile({"Test Program", "Tests", "test-program"}); }

    QString PathOf(const QString &name) const { return m_dir.filePath(name); }
    QString Folder() const { return m_dir.path(); }

    // Gives none when there is no error object, so successes and failures compare the same way.
    static Cause CauseOf(const ScriptFileOutcome &outcome)
    {
        return outcome.error ? outcome.error->m_cause : Cause::none;
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ScriptFileTest, LoadAndSaveKeepEveryByte)
{
    // Each sample is loaded, saved as a new file, then saved over a longer file; the same two
    // names are reused on each pass.
    for (const ScriptSample &c : RoundTripSamples(kMaxBytes)) {
        SCOPED_TRACE(c.name);
        const QString source = PathOf("source.rms");
        WriteRaw(source, c.bytes);

        const ScriptLoadResult loaded = ScriptFile::Load(source, kMaxBytes);
        ASSERT_TRUE(loaded.outcome.Succeeded()) << loaded.outcome.Message().toStdString();
        EXPECT_EQ(loaded.bytes, c.bytes);

        const QString fresh = PathOf("fresh.rms");
        // Removed first so this save always creates the file rather than replacing last pass's
        // copy.
        QFile::remove(fresh);
        ASSERT_TRUE(ScriptFile::Save(fresh, loaded.bytes).Succeeded());
        EXPECT_EQ(ReadRaw(fresh), c.bytes);

        // Over an existing, longer file: nothing of the old content may remain.
        WriteRaw(source, QByteArray(2000, 'z'));
        ASSERT_TRUE(ScriptFile::Save(source, loaded.bytes).Succeeded());
        EXPECT_EQ(ReadRaw(source), c.bytes);
    }
    // Exactly the two saved names remain, so no save left a temporary beside them.
    EXPECT_EQ(FolderEntries(Folder()), (QStringList{"fresh.rms", "source.rms"})) << "no temporary file left";
}

TEST_F(ScriptFileTest, FileOneByteOverTheLimitIsTooLarge)
{
    const QString path = PathOf("big.rms");
    // One byte over: kMaxBytes + 1 = 1048576 bytes must be refused, with the size still reported.
    WriteRaw(path, ScriptOfSize(kMaxBytes + 1));
    const ScriptLoadResult loaded = ScriptFile::Load(path, kMaxBytes);
    EXPECT_EQ(loaded.outcome.status, ScriptFileStatus::TooLarge);
    EXPECT_EQ(loaded.outcome.Message(), "The file is too large to open.");
    EXPECT_TRUE(loaded.bytes.isEmpty());
    EXPECT_EQ(loaded.fileSize, kMaxBytes + 1) << "for the message's second line";
}

TEST_F(ScriptFileTest, LoadFailuresGiveTheirMessages)
{
    const QString missing = PathOf("missing.rms");
    const ScriptLoadResult notFound = ScriptFile::Load(missing, kMaxBytes);
    EXPECT_EQ(CauseOf(notFound.outcome), Cause::fileNotFound);
    EXPECT_EQ(notFound.outcome.Message(), missing + " was not found.");

    const QString folder = PathOf("folder.rms");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(ScriptFile::Load(folder, kMaxBytes).outcome.Message(), "Access to " + folder + " was denied.");

    const QString pipe = PathOf("pipe.rms");
    // A named pipe is not a regular file; its expected message names no path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(ScriptFile::Load(pipe, kMaxBytes).outcome.Message(), "Failed to open document.");

    const QString relative = QDir(Folder()).relativeFilePath(PathOf("x/y.rms"));
    const QString previous = QDir::currentPath();
    // The relative path resolves against the current folder, which is restored straight after the
    // load so nothing later runs from the temporary folder.
    QDir::setCurrent(Folder());
    const ScriptLoadResult relativeLoad = ScriptFile::Load(relative, kMaxBytes);
    QDir::setCurrent(previous);
    EXPECT_EQ(relativeLoad.outcome.Message(), PathOf("x/y.rms") + " was not found.") << "the full path is named";
}

TEST_F(ScriptFileTest, FewerBytesThanTheFileLengthIsAnUnexpectedFormat)
{
    // Kernel attribute files claim a length of a whole page and deliver a few bytes.
    const QString attribute = "/sys/devices/system/cpu/online";
    // Skipped where the file is absent or where reading it gives as many bytes as its reported
    // size.
    if (!QFileInfo(attribute).isFile() || QFileInfo(attribute).size() <= ReadRaw(attribute).size())
        GTEST_SKIP() << "no kernel attribute file that reads short";
    const ScriptLoadResult loaded = ScriptFile::Load(attribute, kMaxBytes);
    EXPECT_EQ(loaded.outcome.status, ScriptFileStatus::UnexpectedFormat);
    EXPECT_EQ(loaded.outcome.Message(), "Unexpected file format.");
}

TEST_F(ScriptFileTest, SavingIntoAMissingFolderCreatesNothing)
{
    const QString path = PathOf("no such folder/map.rms");
    const ScriptFileOutcome outcome = ScriptFile::Save(path, "text");
    EXPECT_EQ(outcome.operation, ScriptFileOperation::Save);
    EXPECT_EQ(CauseOf(outcome), Cause::fileNotFound);
    EXPECT_EQ(outcome.Message(), path + " was not found.");
    // A failed save into a missing folder leaves no entry in the parent.
    EXPECT_TRUE(FolderEntries(Folder()).isEmpty());
}

TEST_F(ScriptFileTest, SavingOverAFolderLeavesTheFolder)
{
    const QString path = PathOf("map.rms");
    ASSERT_TRUE(QDir().mkdir(path));
    WriteRaw(path + "/inside", "kept");
    const ScriptFileOutcome outcome = ScriptFile::Save(path, "text");
    EXPECT_EQ(CauseOf(outcome), Cause::accessDenied);
    EXPECT_EQ(outcome.Message(), path
                                     + " is a folder, not a file, so the script was not saved there. "
                                       "Save it under another name with Save As.")
        << "says what happened";
    // The folder and its content survive, and no temporary sits beside it.
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ReadRaw(path + "/inside"), "kept");
    EXPECT_EQ(FolderEntries(Folder()), QStringList{"map.rms"});
}

// The child lowers its file-size limit so that the write stops part way, as
// on a full disk, and reports what the save returned.
TEST_F(ScriptFileTest, DiskFullMidWriteLeavesTheExistingFileAsItWas)
{
    const QString path = PathOf("map.rms");
    const QByteArray original = "original content\r\n";
    WriteRaw(path, original);
    const QByteArray replacement = ScriptOfSize(200000);

    const int result = RunInChild([&] {
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
        // child; the exception table maps EFBIG to diskFull. Codes 10, 11 and 12 tell which step
        // went wrong.
        std::signal(SIGXFSZ, SIG_IGN);
        // 65536 bytes is more than the original and less than the 200000-byte replacement, so only
        // the new content hits the limit.
        const rlimit limit{65536, 65536};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        const ScriptFileOutcome outcome = ScriptFile::Save(path, replacement);
        if (outcome.Succeeded())
            return 11;
        return outcome.Message() == "Disk full while accessing " + path + "." ? 0 : 12;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadRaw(path), original);
    EXPECT_EQ(FolderEntries(Folder()), QStringList{"map.rms"}) << "the temporary file is deleted";
}

TEST_F(ScriptFileTest, DiskFullWritingANewFileDeletesIt)
{
    const QString path = PathOf("new.rms");
    const int result = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes against a 100000-byte script: the new file cannot be written whole and must
        // not be left behind.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        const ScriptFileOutcome outcome = ScriptFile::Save(path, ScriptOfSize(100000));
        return !outcome.Succeeded() && outcome.error && outcome.error->m_cause == Cause::diskFull ? 0 : 11;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(FolderEntries(Folder()).isEmpty());
}

TEST_F(ScriptFileTest, ReadingSharesWithReadersButNotWriters)
{
    const QString path = PathOf("map.rms");
    WriteRaw(path, "shared");
    const QString sharing = "A sharing violation occurred while accessing " + path + ".";
    {
        // Shared BSD and read record locks still let Load succeed.
        ForeignLock reader(path, ForeignLock::Kind::BsdShared);
        EXPECT_TRUE(ScriptFile::Load(path, kMaxBytes).outcome.Succeeded());
    }
    {
        ForeignLock reader(path, ForeignLock::Kind::RecordRead);
        EXPECT_TRUE(ScriptFile::Load(path, kMaxBytes).outcome.Succeeded());
    }
    {
        // An exclusive or write lock held elsewhere makes Load fail with a sharing violation.
        ForeignLock writer(path, ForeignLock::Kind::BsdExclusive);
        EXPECT_EQ(ScriptFile::Load(path, kMaxBytes).outcome.Message(), sharing);
    }
    {
        ForeignLock writer(path, ForeignLock::Kind::RecordWrite);
        EXPECT_EQ(ScriptFile::Load(path, kMaxBytes).outcome.Message(), sharing);
    }
}

TEST_F(ScriptFileTest, WritingSharesWithNobody)
{
    const QString path = PathOf("map.rms");
    WriteRaw(path, "before");
    // Save fails even against shared locks, and the content is untouched.
    for (const auto kind : {ForeignLock::Kind::BsdShared, ForeignLock::Kind::RecordRead}) {
        ForeignLock reader(path, kind);
        const ScriptFileOutcome outcome = ScriptFile::Save(path, "after");
        EXPECT_EQ(outcome.Message(), "A sharing violation occurred while accessing " + path + ".");
        EXPECT_EQ(ReadRaw(path), "before");
    }
    EXPECT_EQ(FolderEntries(Folder()), QStringList{"map.rms"});
    // Each ForeignLock is released when its loop pass ends, so this save meets no lock.
    EXPECT_TRUE(ScriptFile::Save(path, "after").Succeeded()) << "the locks are gone with their holders";
}

TEST_F(ScriptFileTest, ReplacingKeepsPermissionsAndSymbolicLinks)
{
    const QString target = PathOf("target.rms");
    WriteRaw(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0604), 0);
    const QString link = PathOf("link.rms");
    ASSERT_TRUE(QFile::link(target, link));

    // Saved through the link, the new bytes must land in the target while the link stays a link.
    ASSERT_TRUE(ScriptFile::Save(link, "new\r\n").Succeeded());

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadRaw(target), "new\r\n");
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    // Masking with 07777 keeps the permission and setuid, setgid and sticky bits and drops the
    // file type bits.
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(FolderEntries(Folder()), (QStringList{"link.rms", "target.rms"}));
}

namespace {

// Zero-initialised, so a failed stat returns zeros alongside its failed expectation.
struct stat StatusOf(const QString &path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status;
}

QString BackupFolder()
{
    // XDG_CACHE_HOME followed by the program name from the profile set in SetUp.
    return QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")) + "/test-program/save-backups";
}

// Runs a shell command; true when it succeeded.
bool Shell(const QString &command)
{
    // Standard error is discarded; true only when system returns 0.
    return std::system(QFile::encodeName(command + " 2>/dev/null").constData()) == 0;
}

// Makes a folder immutable for its lifetime, so that not even root can add,
// remove or rename an entry in it; files in it stay writable.
class ImmutableFolder {
public:
    // m_set records whether chattr succeeded, so the destructor undoes only what was set and the
    // test can skip when it was not.
    explicit ImmutableFolder(const QString &folder)
        : m_folder(folder)
        , m_set(Shell("chattr +i '" + folder + "'"))
    {
    }
    ~ImmutableFolder()
    {
        if (m_set)
            Shell("chattr -i '" + m_folder + "'");
    }
    // Not copyable, so the attribute is cleared once, by the one owner.
    ImmutableFolder(const ImmutableFolder &) = delete;
    ImmutableFolder &operator=(const ImmutableFolder &) = delete;
    bool IsSet() const { return m_set; }

private:
    QString m_folder;
    bool m_set;
};

constexpr uid_t kOtherUser = 65534;  // nobody

}  // namespace

// A hard-linked file stays one file with two names: a rename would give the
// saved name a new file and leave the other name with the old content.
TEST_F(ScriptFileTest, SavingAHardLinkedFileKeepsTheLink)
{
    const QString path = PathOf("map.rms");
    const QString other = PathOf("other name.rms");
    WriteRaw(path, "old content that is longer than the new\r\n");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // A save keeping the link must leave the same inode with two names and remove its backup
    // afterwards.
    const ino_t inode = StatusOf(path).st_ino;

    ASSERT_TRUE(ScriptFile::Save(path, "new\r\n").Succeeded());

    EXPECT_EQ(ReadRaw(path), "new\r\n");
    EXPECT_EQ(ReadRaw(other), "new\r\n");
    EXPECT_EQ(StatusOf(path).st_ino, inode);
    EXPECT_EQ(StatusOf(path).st_nlink, 2u);
    EXPECT_EQ(FolderEntries(Folder()), (QStringList{"map.rms", "other name.rms"}));
    EXPECT_TRUE(FolderEntries(BackupFolder()).isEmpty()) << "the backup is removed once the save is done";
}

TEST_F(ScriptFileTest, AFileInAFolderThatTakesNoNewEntriesIsSavedInPlace)
{
    const QString path = PathOf("map.rms");
    WriteRaw(path, "old\r\n");
    const ino_t inode = StatusOf(path).st_ino;
    // Set after the file is written, since the folder then refuses new entries; a save there
    // cannot create a temporary and must write in place.
    const ImmutableFolder immutable(Folder());
    if (!immutable.IsSet())
        GTEST_SKIP() << "chattr +i is not available here (needs root and a file system with the attribute)";

    const ScriptFileOutcome outcome = ScriptFile::Save(path, "new and longer\r\n");

    EXPECT_TRUE(outcome.Succeeded()) << outcome.Message().toStdString();
    EXPECT_EQ(ReadRaw(path), "new and longer\r\n");
    EXPECT_EQ(StatusOf(path).st_ino, inode);
    EXPECT_EQ(FolderEntries(Folder()), QStringList{"map.rms"});
}

// The write stops part-way (a file-size limit, as on a full disk): the file
// written in place gets its old content back from the backup.
TEST_F(ScriptFileTest, AFailedWriteInPlaceRestoresTheOldContent)
{
    const QString path = PathOf("map.rms");
    const QByteArray original = ScriptOfSize(3000);
    WriteRaw(path, original);
    // The hard link makes this an in-place write, as the hard-link test requires; the limit then
    // stops that write part way.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(PathOf("link.rms")).constData()), 0);
    const ino_t inode = StatusOf(path).st_ino;

    const int result = RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{65536, 65536};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        const ScriptFileOutcome outcome = ScriptFile::Save(path, ScriptOfSize(200000));
        return outcome.Message() == "Disk full while accessing " + path + "." ? 0 : 11;
    });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadRaw(path), original);
    // Same inode and old bytes: the content came back from the backup, not from a new file.
    EXPECT_EQ(StatusOf(path).st_ino, inode);
    EXPECT_EQ(FolderEntries(Folder()), (QStringList{"link.rms", "map.rms"}));
    EXPECT_TRUE(FolderEntries(BackupFolder()).isEmpty());
}

// Another user saves a file they may write but do not own: in a sticky
// folder (where only the owner may replace it) and in a folder they may not
// write. The file keeps its owner and stays the same file.
TEST_F(ScriptFileTest, AnotherUsersWritableFileIsSavedAndKeepsItsOwner)
{
    // Root is needed to switch the child to another user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as a second user";
    // 0755 so the other user can reach the subfolders.
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0755), 0);
    const QString cache = PathOf("cache");
    ASSERT_TRUE(QDir().mkdir(cache));
    // The other user owns the cache, so the child's backups can be written there.
    ASSERT_EQ(::chown(QFile::encodeName(cache).constData(), kOtherUser, kOtherUser), 0);

    // 01777 is world-writable with the sticky bit; 0755 is not writable by the other user.
    for (const mode_t folderMode : {mode_t{01777}, mode_t{0755}}) {
        SCOPED_TRACE(folderMode);
        const QString folder = PathOf(QString::number(folderMode, 8));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
        const QString path = folder + "/map.rms";
        WriteRaw(path, "old\r\n");
        // 0666 so the other user may write the file without owning it.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
        const struct stat before = StatusOf(path);

        const int result = RunInChild([&] {
            ::setenv("XDG_CACHE_HOME", QFile::encodeName(cache).constData(), 1);
            // The group is changed first, since after setuid drops root the child can no longer
            // change it.
            if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                return 10;
            return ScriptFile::Save(path, "new\r\n").Succeeded() ? 0 : 11;
        });

        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadRaw(path), "new\r\n");
        const struct stat after = StatusOf(path);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(FolderEntries(folder), QStringList{"map.rms"});
    }
    // Backups made by the other user's saves are gone afterwards.
    EXPECT_TRUE(FolderEntries(cache + "/test-program/save-backups").isEmpty());
}

// What a crash during a save leaves: the program's temporary files beside
// the script. Opening or saving the script removes those of earlier runs
// that nobody holds, and nothing else.
TEST_F(ScriptFileTest, OpeningOrSavingRemovesStaleTemporaryFilesOfTheScript)
{
    const QString path = PathOf("map.rms");
    // Both the access and modification times are set back 3600 seconds.
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    const auto makeFile = [&](const QString &name, bool old) {
        WriteRaw(PathOf(name), "partial");
        if (old) {
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(PathOf(name)).constData(), anHourAgo, 0), 0);
        }
    };
    // The same files are made for an open and then a save; WriteRaw rewrites them with the same
    // names each pass.
    for (const auto open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "save");
        WriteRaw(path, "script\r\n");
        // The only one old, unheld and named for this script with a six-character suffix; the
        // others differ by being held, recent, for another script, lacking the program's part, or
        // having a seven-character suffix.
        makeFile(".map.rms.mapsmith-Ab12Cd", true);
        makeFile(".map.rms.mapsmith-Held01", true);
        makeFile(".map.rms.mapsmith-Fresh1", false);
        makeFile(".other.rms.mapsmith-Ab12Cd", true);
        makeFile(".map.rms.Ab12Cd", true);
        makeFile(".map.rms.mapsmith-toolong", true);
        ForeignLock held(PathOf(".map.rms.mapsmith-Held01"), ForeignLock::Kind::BsdExclusive);

        const bool succeeded = open ? ScriptFile::Load(path, kMaxBytes).outcome.Succeeded()
                                    : ScriptFile::Save(path, "saved\r\n").Succeeded();
        EXPECT_TRUE(succeeded);

        // Every file listed in the setup survives except the one old, unheld file named for this
        // script.
        EXPECT_EQ(FolderEntries(Folder()), (QStringList{".map.rms.Ab12Cd", ".map.rms.mapsmith-Fresh1",
                                                        ".map.rms.mapsmith-Held01", ".map.rms.mapsmith-toolong",
                                                        ".other.rms.mapsmith-Ab12Cd", "map.rms"}));
    }
}
