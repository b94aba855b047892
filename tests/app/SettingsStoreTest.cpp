/*
 * Checks SettingsStore on the program's real INI file: where it lives, how LoadStdProfileSettings
 * fills a CRecentFileList and returns the preview page count, and how SaveStdProfileSettings
 * writes both back. The tests show that text outside the recent group is kept byte for byte. A
 * store that cannot be read, is not text, or sits behind a FIFO, folder or immutable folder is
 * never replaced. The Store fixture removes the file before and after each case. Reread copies the
 * file under a new name before reading, so QSettings cannot answer from a cached parse.
 */
#include "framework/CRecentFileList.h"
#include "framework/SettingsStore.h"
#include "shell/MapsmithProfile.h"
#include "tests/app/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The program's real store, in the temporary config folder the test main
// sets up; each case starts without one.
class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxSetAppProfile(MapsmithProfile());
        SettingsStore().Remove();
    }
    void TearDown() override { SettingsStore().Remove(); }

    // The path depends on the profile set in SetUp, so the fixture reads it through a fresh
    // SettingsStore each time.
    static QString FileName() { return SettingsStore().FileName(); }
    static QByteArray FileText()
    {
        QFile file(FileName());
        // A file that cannot be opened, including a missing one, reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFileText(const QByteArray &text)
    {
        // The folder is created first because Remove also deletes the organisation folder.
        QDir().mkpath(QFileInfo(FileName()).absolutePath());
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Reads the file's text through a copy, past Qt's cache of parsed files.
    QSettings Reread()
    {
        // Copies are numbered because QFile::copy will not overwrite, and a new name also bypasses
        // Qt's cache.
        const QString copy = m_scratch.filePath(QString("copy%1.ini").arg(++m_copies));
        EXPECT_TRUE(QFile::copy(FileName(), copy));
        return QSettings(copy, QSettings::IniFormat);
    }

    QTemporaryDir m_scratch;
    int m_copies = 0;
};

TEST_F(Store, LivesUnderTheUsersConfigFolderByOrganisationAndApplication)
{
    // The path is $XDG_CONFIG_HOME, then the organisation folder, then the application name with
    // ".conf".
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME")
                             + "/Local AppWizard-Generated Applications/Mapsmith.conf";
    EXPECT_EQ(FileName(), expected);
}

TEST_F(Store, StartUpCreatesTheStoreAndReadsDefaults)
{
    CRecentFileList list;
    // With no store, the preview page count is 0, the list stays empty, and the file is created.
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(list), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(QFileInfo::exists(FileName()));
}

TEST_F(Store, ExitThenStartGivesBackTheListAndPreviewPages)
{
    CRecentFileList written;
    for (const char *path : {"/maps/one.rms", "/maps/two, three.rms", "/maps/four & five.rms"})
        written.Add(path);
    SettingsStore().SaveStdProfileSettings(written, 2);

    QSettings onDisk = Reread();
    // Entries are written newest first, so File1 is the last one added and File3 the first.
    EXPECT_EQ(onDisk.value("Recent File List/File1").toString(), "/maps/four & five.rms");
    EXPECT_EQ(onDisk.value("Recent File List/File3").toString(), "/maps/one.rms");
    EXPECT_EQ(onDisk.value("Settings/PreviewPages").toInt(), 2);

    CRecentFileList read;
    // Load returns the preview page count that Save was given.
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(read), 2);
    EXPECT_EQ(read.Entries(), written.Entries());
}

TEST_F(Store, AnEmptyListDeletesItsGroupAndZeroPreviewPagesIsNotWritten)
{
    CRecentFileList list;
    list.Add("/maps/one.rms");
    SettingsStore().SaveStdProfileSettings(list, 0);
    // A count of 0 writes no PreviewPages key, while a non-empty list keeps its group.
    EXPECT_TRUE(Reread().childGroups().contains("Recent File List"));
    EXPECT_FALSE(Reread().contains("Settings/PreviewPages"));

    SettingsStore().SaveStdProfileSettings(CRecentFileList(), 0);
    // The empty list removes its group; with no count written, no groups remain.
    EXPECT_TRUE(Reread().childGroups().isEmpty());

    // The next start finds the list empty again.
    CRecentFileList read;
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(read), 0);
    EXPECT_TRUE(read.IsEmpty());
}

TEST_F(Store, PreviewPagesLeftByAnEarlierRunSurviveAnExitWithZero)
{
    WriteFileText("[Settings]\nPreviewPages=3\n");
    CRecentFileList list;
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(list), 3);
    SettingsStore().SaveStdProfileSettings(list, 0);
    // A 0 at exit leaves the value read at start-up in place rather than removing it.
    EXPECT_EQ(Reread().value("Settings/PreviewPages").toInt(), 3);
}

TEST_F(Store, AMalformedLineCostsOnlyItselfAndOtherGroupsStayAsTheyWere)
{
    const QByteArray others = "; written by hand\n[Window]\nGeometry=@ByteArray(\\0\\x1)\nState = \"a, b\" ; note\n\n";
    WriteFileText(others + "[Recent%20File%20List]\nFile1=/maps/one.rms\nthis line is broken\nFile2=/maps/two.rms\n"
                           "[Settings\nPreviewPages=2\n[Settings]\nPreviewPages=3\nZoom=4\n");

    SettingsStore store;
    CRecentFileList list;
    // The unclosed "[Settings" line and the PreviewPages=2 after it do not count; the 3 comes from
    // the real [Settings] group. The broken line inside the recent group costs only that line.
    EXPECT_EQ(store.LoadStdProfileSettings(list), 3);
    EXPECT_EQ(list.Entries(), (QStringList{"/maps/one.rms", "/maps/two.rms"}));

    list.Add("/maps/new.rms");
    store.SaveStdProfileSettings(list, 0);
    // Only the FileN keys are rewritten, newest first; the broken line and everything after it,
    // like the text before the group, stay byte for byte.
    EXPECT_EQ(FileText(), others + "[Recent%20File%20List]\nFile1=/maps/new.rms\nFile2=/maps/one.rms\n"
                                   "File3=/maps/two.rms\nthis line is broken\n"
                                   "[Settings\nPreviewPages=2\n[Settings]\nPreviewPages=3\nZoom=4\n");
    QSettings onDisk = Reread();
    EXPECT_EQ(onDisk.value("Recent File List/File1").toString(), "/maps/new.rms");
    // QSettings still reads the hand-written quoted value, without its trailing comment.
    EXPECT_EQ(onDisk.value("Window/State").toString(), "a, b");
}

TEST_F(Store, AStoreThatIsNotTextIsReadAsEmptyAndNeverRewritten)
{
    static constexpr char kJunk[] = "\xff\xfe\x00\x01\n[Recent%20File%20List]\nFile1=\x00\x02\nFile2=/maps/\xc3\n=\n\x00";
    // Dropping only the terminating NUL keeps the embedded NULs, which a plain char-pointer
    // constructor would stop at.
    const QByteArray junk(kJunk, sizeof kJunk - 1);
    // The second text is ordinary INI except for a byte that is not valid UTF-8; that alone is
    // enough to read the store as empty and leave it unwritten.
    for (const QByteArray &text : {junk, QByteArray("[Recent%20File%20List]\nFile1=/maps/caf\xe9.rms\n")}) {
        WriteFileText(text);
        SettingsStore store;
        CRecentFileList list;
        EXPECT_EQ(store.LoadStdProfileSettings(list), 0);
        EXPECT_TRUE(list.IsEmpty());
        list.Add("/maps/new.rms");
        store.SaveStdProfileSettings(list, 2);
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(Store, ANamedPipeAtTheStoresPathNeitherHangsNorIsReplaced)
{
    QDir().mkpath(QFileInfo(FileName()).absolutePath());
    // Opening a FIFO for reading blocks until a writer appears, so the load must not hang on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(FileName()).constData(), 0600), 0);
    SettingsStore store;
    CRecentFileList list;
    EXPECT_EQ(store.LoadStdProfileSettings(list), 0);
    list.Add("/maps/one.rms");
    store.SaveStdProfileSettings(list, 1);
    struct stat status;
    // lstat checks the path itself, so any file put in the FIFO's place would show up as not a
    // FIFO.
    ASSERT_EQ(::lstat(QFile::encodeName(FileName()).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(Store, AFolderThatRefusesNewFilesLeavesTheStoreAsItWas)
{
    WriteFileText("[Recent%20File%20List]\nFile1=/maps/one.rms\n");
    const QString folder = QFileInfo(FileName()).absolutePath();
    // Immutable: not even root can make the temporary file of a safe write.
    if (QProcess::execute("chattr", {"+i", folder}) != 0)
        GTEST_SKIP() << "chattr +i is not available here (needs root and a file system that supports it)";
    SettingsStore store;
    CRecentFileList list;
    store.LoadStdProfileSettings(list);
    list.Add("/maps/two.rms");
    store.SaveStdProfileSettings(list, 0);
    // Immutability is lifted before checking, so TearDown can remove the file whatever the
    // outcome.
    QProcess::execute("chattr", {"-i", folder});
    EXPECT_EQ(FileText(), "[Recent%20File%20List]\nFile1=/maps/one.rms\n");
}

TEST_F(Store, ValuesOfTheWrongKindCountAsMissing)
{
    // "many" is not a number, so the count is 0. A relative path and a comma list are not single
    // absolute paths, so the list stays empty.
    WriteFileText("[Settings]\nPreviewPages=many\n[Recent%20File%20List]\nFile1=relative.rms\nFile2=/a, /b\n");
    CRecentFileList list;
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(list), 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(Store, AStoreThatCannotBeReadOrWrittenIsIgnored)
{
    // A folder where the file should be: a real read and write failure even for root.
    ASSERT_TRUE(QDir().mkpath(FileName()));

    CRecentFileList list;
    list.Add("/maps/one.rms");
    // Load empties the list it is given even when the store cannot be read, so the entry added
    // beforehand is gone.
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(list), 0);
    EXPECT_TRUE(list.IsEmpty());
    list.Add("/maps/two.rms");
    SettingsStore().SaveStdProfileSettings(list, 1);
    // Saving leaves the folder in place instead of replacing it with a file.
    EXPECT_TRUE(QFileInfo(FileName()).isDir());
    // Remove does not take this folder away, so the test deletes it itself.
    ASSERT_TRUE(QDir(FileName()).removeRecursively());
}

TEST_F(Store, RemovingDeletesTheFileAndItsEmptyOrganisationFolder)
{
    CRecentFileList list;
    list.Add("/maps/one.rms");
    SettingsStore().SaveStdProfileSettings(list, 1);
    ASSERT_TRUE(QFileInfo::exists(FileName()));

    SettingsStore().Remove();
    EXPECT_FALSE(QFileInfo::exists(FileName()));
    // The organisation folder is deleted too, because it held nothing else.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(FileName()).absolutePath()));

    CRecentFileList read;
    EXPECT_EQ(SettingsStore().LoadStdProfileSettings(read), 0);
    EXPECT_TRUE(read.IsEmpty());
}

}  // namespace
