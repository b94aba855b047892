/*
 * Exercises CRecentFileList alone: how Add orders entries, caps them at five and recognises a file
 * already listed, how Remove shifts the rest, how entries are shortened for display and menus, and
 * how ReadList and WriteList move the list through IniText text. The list tests use TempFolderTest
 * so real files exist, because a path named through ".", ".." or a link must match the entry of
 * the file it reaches. The store tests check written text by letting QSettings read it back from a
 * fresh copy.
 */
#include "framework/CRecentFileList.h"
#include "framework/IniText.h"
#include "tests/app/QtPrinting.h"
#include "tests/support/TempFolderTest.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using RecentFiles = TempFolderTest;

// With a limit of five, adding map1..map6 drops map1, and the newest entry comes first.
TEST_F(RecentFiles, SixFilesOpenedInTurnKeepTheLastFiveMostRecentFirst)
{
    CRecentFileList list;
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files.append(MakeFile(QString("map%1.rms").arg(i)));
        list.Add(files.last());
    }
    EXPECT_EQ(list.Entries(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));
}

TEST_F(RecentFiles, ReopeningMovesTheFileUpWithoutDuplicate)
{
    CRecentFileList list;
    QStringList files;
    for (int i = 1; i <= 5; ++i) {
        files.append(MakeFile(QString("map%1.rms").arg(i)));
        list.Add(files.last());
    }
    // The third-last, named another way: through "." and "..", then through a link.
    list.Add(Folder() + "/./sub/../map3.rms");
    // Re-adding map3 moves it from third place to the top instead of adding a second entry, so the
    // order becomes map3, map5, map4, map2, map1.
    EXPECT_EQ(list.Entries(), (QStringList{files[2], files[4], files[3], files[1], files[0]}));

    // The link points at map1, which is last in the list; adding the link moves map1 to the top
    // under the target's path, not the link's, and map2 keeps its place.
    ASSERT_TRUE(QFile::link(files[0], Folder() + "/link.rms"));
    list.Add(Folder() + "/link.rms");
    EXPECT_EQ(list.Entries(), (QStringList{files[0], files[2], files[4], files[3], files[1]}));
}

TEST_F(RecentFiles, NamesDifferingOnlyInCaseAreDifferentFiles)
{
    CRecentFileList list;
    const QString lower = MakeFile("map.rms");
    const QString upper = MakeFile("MAP.rms");
    list.Add(lower);
    list.Add(upper);
    list.Add(lower);
    // Both names stay as separate entries; re-adding lower only moves it back above upper.
    EXPECT_EQ(list.Entries(), (QStringList{lower, upper}));
}

TEST_F(RecentFiles, RemovingAnEntryMovesTheLaterOnesUp)
{
    CRecentFileList list;
    const QString a = MakeFile("a.rms");
    const QString b = MakeFile("b.rms");
    const QString c = MakeFile("c.rms");
    for (const QString &file : {a, b, c})
        list.Add(file);

    // Index 1 of {c, b, a} is b; the later entry a moves up to index 1.
    list.Remove(1);
    EXPECT_EQ(list.Entries(), (QStringList{c, a}));
    // With two entries left, 2 and -1 are both out of range and change nothing.
    list.Remove(2);
    list.Remove(-1);
    EXPECT_EQ(list.Entries(), (QStringList{c, a}));
}

TEST_F(RecentFiles, AFileThatNoLongerExistsKeepsItsPlaceAndIdentity)
{
    CRecentFileList list;
    const QString gone = MakeFile("gone.rms");
    const QString kept = MakeFile("kept.rms");
    list.Add(gone);
    list.Add(kept);
    ASSERT_TRUE(QFile::remove(gone));

    // The deleted file is still matched by its old path: it moves to the top with no duplicate.
    list.Add(Folder() + "/gone.rms");
    EXPECT_EQ(list.Entries(), (QStringList{gone, kept}));
}

TEST_F(RecentFiles, MenuTextsShowCurrentFolderFilesByNameAndOthersShortened)
{
    CRecentFileList list;
    const QString deep = MakeFile("a very long folder name/second level/desert & sea.rms");
    const QString here = MakeFile("R&D.rms");
    list.Add(deep);
    list.Add(here);

    // The entry in the given folder shows only its name; the menu text adds "&" and the 1-based
    // index as the accelerator, and doubles the name's "&" so it appears literally.
    EXPECT_EQ(list.GetMenuText(0, Folder()), "&1 R&&D.rms");
    EXPECT_EQ(list.GetDisplayName(0, Folder()), "R&D.rms");

    const QString shown = list.GetDisplayName(1, Folder());
    // The deep file is outside the given folder, so its path is shortened to fit
    // kMaxDisplayLength, dropping every folder between the root and the name.
    EXPECT_LE(shown.size(), CRecentFileList::kMaxDisplayLength);
    EXPECT_EQ(shown, "/.../desert & sea.rms");
    EXPECT_EQ(list.GetMenuText(1, Folder()), "&2 /.../desert && sea.rms");

    // Seen from the deep file's own folder, it is shown by its name.
    EXPECT_EQ(list.GetDisplayName(1, QFileInfo(deep).absolutePath()), "desert & sea.rms");
}

// With a limit of 30, the whole path stays if it fits; otherwise the root, "/...", and as many
// trailing folders as fit are kept. If not even the name fits after "/...", only the bare name is
// shown, whatever its length. For example, with "/home/annabelle/maps/deserts/x.rms",
// "/.../maps/deserts/x.rms" is 23 characters, and adding "/annabelle" would make 33.
TEST(AbbreviatePath, KeepsRootAndAsManyTrailingFoldersAsFit)
{
    struct Case {
        const char *path;
        const char *shown;
    };
    const Case cases[] = {
        {"/home/ann/maps/x.rms", "/home/ann/maps/x.rms"},
        {"/home/ann/maps/deserts/x23.rms", "/home/ann/maps/deserts/x23.rms"},  // 30: fits
        {"/home/ann/maps/deserts/x234.rms", "/.../ann/maps/deserts/x234.rms"},  // 31
        {"/home/annabelle/maps/deserts/x.rms", "/.../maps/deserts/x.rms"},
        {"/home/ann/random-map-scripts/x.rms", "/.../random-map-scripts/x.rms"},
        {"/home/ann/a-folder-with-a-long-name/x.rms", "/.../x.rms"},
        {"/home/ann/an-extremely-long-script-name.rms", "an-extremely-long-script-name.rms"},
        {"/an-extremely-long-script-file-name.rms", "an-extremely-long-script-file-name.rms"},
    };
    // Streaming the path names the failing case.
    for (const Case &c : cases)
        EXPECT_EQ(CRecentFileList::AbbreviatePath(c.path, 30), c.shown) << c.path;
}

// Only File1..File5 are read. An empty value, a relative path, a second copy of a path and a comma
// list are skipped. The section header spells the group name the way QSettings writes it in INI
// text, so only "/maps/one.rms" survives.
TEST(RecentFileListStore, ReadingSkipsMissingEmptyRelativeAndRepeatedValues)
{
    // File2 is empty, File3 relative, File4 repeated, File5 a list and
    // File6 beyond the list's size.
    const std::optional<IniText> settings = IniText::Parse("[Recent%20File%20List]\nFile1=/maps/one.rms\nFile2=\n"
                                                           "File3=relative/two.rms\nFile4=/maps/one.rms\n"
                                                           "File5=/a, /b\nFile6=/maps/six.rms\n");
    ASSERT_TRUE(settings);
    CRecentFileList list;
    list.ReadList(*settings);
    EXPECT_EQ(list.Entries(), QStringList{"/maps/one.rms"});
}

// Qt keeps a parsed copy of every settings file it has seen, so a copy of
// the file is what shows whether the text reads back the same in Qt.
QSettings FreshReader(const QByteArray &text, const QString &copyName)
{
    // Each call must use a new file name, or Qt would return its cached parse of an earlier copy.
    QFile file(copyName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    return QSettings(copyName, QSettings::IniFormat);
}

// The written group replaces the stale one entirely. Values with commas, a leading "@", "=", ";",
// quotes, backslashes, a tab, a trailing space and multi-byte UTF-8 must come back from QSettings
// unchanged.
TEST(RecentFileListStore, WritingReplacesTheGroupInTheFormQtReadsAndAnEmptyListLeavesNone)
{
    QTemporaryDir dir;
    std::optional<IniText> settings = IniText::Parse("[Recent%20File%20List]\nFile4=/stale.rms\n");
    ASSERT_TRUE(settings);

    CRecentFileList list;
    list.Add("/maps/a, b.rms");
    list.Add("/maps/@c=d;e.rms");
    list.Add("/maps/\"quoted\" \\ name.rms");
    list.Add("/maps/tab\there ");
    list.Add(QString::fromUtf8("/karten/stra\xc3\x9f"
                               "e \xe2\x82\xac \xf0\x9f\x97\xba.rms"));
    list.WriteList(*settings);
    {
        QSettings reader = FreshReader(settings->Bytes(), dir.filePath("copy1.ini"));
        reader.beginGroup(CRecentFileList::kSection);
        // Exactly five keys: nothing of the old group remains besides what the list wrote.
        EXPECT_EQ(reader.childKeys(), (QStringList{"File1", "File2", "File3", "File4", "File5"}));
        for (int i = 0; i < list.GetCount(); ++i)
            EXPECT_EQ(reader.value(QString("File%1").arg(i + 1)).toString(), list[i]);
        reader.endGroup();
    }
    CRecentFileList reread;
    // The same bytes must also parse back through IniText into the same entries.
    reread.ReadList(*IniText::Parse(settings->Bytes()));
    EXPECT_EQ(reread.Entries(), list.Entries());

    // An empty list removes the group; since the text held nothing else, no bytes remain.
    CRecentFileList().WriteList(*settings);
    QSettings reader = FreshReader(settings->Bytes(), dir.filePath("copy2.ini"));
    EXPECT_FALSE(reader.childGroups().contains(CRecentFileList::kSection));
    EXPECT_EQ(settings->Bytes(), "");
}

}  // namespace
