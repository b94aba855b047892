/*
 * Drives the recent-file list through the running application: documents opened with
 * OpenDocumentFile, entries chosen by MRU command IDs or menu items, and the File menu checked as
 * the user would see it. The RecentFilesApp helpers open the File popup from the menu bar and pick
 * out the recent items as the actions between its last two separators. RecentFilesAcrossRuns
 * builds and ends whole CMapsmithApp instances one after another, sharing only the settings store.
 * Its SetUp sets the profile and removes any store first, so each run starts from what the
 * previous one saved.
 */
#include "tests/app/AppFixture.h"
#include "framework/CommandActions.h"
#include "res/ResourceIds.h"
#include "shell/MapsmithProfile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class RecentFilesApp : public AppTest {
protected:
    // Files are made as map1..mapN in order, so files[0] is map1 and is the oldest once all are
    // opened.
    QStringList MakeFiles(int count)
    {
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files << MakeFile(QString("map%1.rms").arg(i));
        return files;
    }
    // Closing documents leaves the recent list alone. Later opens then go through the list instead
    // of only activating a document that is still open.
    void CloseAll() { app.CloseAllDocuments(); }

    // The File popup of the menu bar, opened as the user would.
    QMenu *OpenFileMenu() const
    {
        for (QAction *item : Frame().menuBar()->actions()) {
            if (item->text() == "&File") {
                // Making the item the active action opens its popup the way a click would, so
                // anything the menu does when shown happens before its items are read; nullptr
                // means no "&File" item was found.
                Frame().menuBar()->setActiveAction(item);
                return item->menu();
            }
        }
        return nullptr;
    }
    // The File menu's items between its last two separators.
    static QList<QAction *> RecentItems(QMenu *menu)
    {
        QList<QAction *> items;
        const QList<QAction *> all = menu->actions();
        qsizetype last = all.size() - 1;
        while (last >= 0 && !all[last]->isSeparator())
            --last;
        qsizetype first = last - 1;
        while (first >= 0 && !all[first]->isSeparator())
            --first;
        for (qsizetype i = first + 1; i < last; ++i)
            items << all[i];
        return items;
    }
    static QStringList Texts(const QList<QAction *> &items)
    {
        QStringList texts;
        for (const QAction *item : items)
            texts << item->text();
        return texts;
    }
};

TEST_F(RecentFilesApp, TheLastFiveOpenedAreKeptMostRecentFirstAndReopeningMovesUp)
{
    ASSERT_TRUE(Start());
    const QStringList files = MakeFiles(6);
    for (const QString &file : files)
        ASSERT_NE(app.OpenDocumentFile(file), nullptr);
    // Six opens into a five-entry list: map1 has dropped out.
    EXPECT_EQ(RecentFiles(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));

    // Still open: only activated, the list stays as it was.
    EXPECT_EQ(app.OpenDocumentFile(files[2]), Documents()[3]);
    EXPECT_EQ(ActiveDocument(), Documents()[3]);
    EXPECT_EQ(RecentFiles(), (QStringList{files[5], files[4], files[3], files[2], files[1]}));

    // Closed and opened again, the third-last moves to the top without a
    // duplicate, also when named through "..".
    CloseAll();
    // map4 is reached through "sub/..". It moves from third place to the top, and the document's
    // path name is the resolved path.
    ASSERT_NE(app.OpenDocumentFile(Folder() + "/sub/../map4.rms"), nullptr);
    EXPECT_EQ(RecentFiles(), (QStringList{files[3], files[5], files[4], files[2], files[1]}));
    EXPECT_EQ(PathNames(), QStringList{files[3]});
}

TEST_F(RecentFilesApp, ChoosingAnEntryOpensItAndADeletedOneIsRemoved)
{
    ASSERT_TRUE(Start());
    const QStringList files = MakeFiles(3);
    for (const QString &file : files)
        app.OpenDocumentFile(file);
    CloseAll();

    // ID_FILE_MRU_FILE1 plus i chooses entry i. The list is {map3, map2, map1}, so +2 is map1,
    // which then moves to the top.
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_MRU_FILE1 + 2));  // map1.rms
    EXPECT_EQ(PathNames(), QStringList{files[0]});
    EXPECT_EQ(RecentFiles(), (QStringList{files[0], files[2], files[1]}));

    ASSERT_TRUE(QFile::remove(files[2]));
    // The answer is queued before the command because the not-found message is raised while the
    // command runs.
    host.AnswerMessage(IDOK);
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_MRU_FILE1 + 1));  // map3.rms, deleted
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, files[2] + " was not found.");
    // The missing file's entry is removed and no document is left open for it.
    EXPECT_EQ(RecentFiles(), (QStringList{files[0], files[1]}));
    EXPECT_EQ(PathNames(), QStringList{files[0]}) << "nothing of the failed open stays";

    // A command past the list's end does nothing.
    EXPECT_FALSE(Frame().OnCommand(ID_FILE_MRU_FILE1 + 4));
    EXPECT_EQ(RecentFiles(), (QStringList{files[0], files[1]}));
}

TEST_F(RecentFilesApp, TheFileMenuShowsTheEntriesInPlaceOfTheGrayedPlaceholder)
{
    ASSERT_TRUE(Start());
    CloseAll();
    QMenu *menu = OpenFileMenu();
    ASSERT_NE(menu, nullptr);
    QList<QAction *> items = RecentItems(menu);
    // With an empty list, the section holds a single disabled "Recent File" placeholder.
    ASSERT_EQ(Texts(items), QStringList{"Recent File"});
    EXPECT_FALSE(items[0]->isEnabled());
    // Hiding the popup lets the next OpenFileMenu open it afresh.
    menu->hide();

    const QString deep = MakeFile("campaigns/the long road/maps/river.rms");
    const QString here = MakeFile("rock & roll.rms");
    const QString savedCurrent = QDir::currentPath();
    // Entries in the current folder are shown by name, so the current folder is switched to
    // Folder() here and restored once the texts are checked.
    QDir::setCurrent(Folder());
    app.OpenDocumentFile(deep);
    app.OpenDocumentFile(here);
    CloseAll();

    menu = OpenFileMenu();
    items = RecentItems(menu);
    // The newest entry shows its bare name with "&" doubled. The deep file is shortened to 30
    // characters, keeping its last folders.
    EXPECT_EQ(Texts(items), (QStringList{"&1 rock && roll.rms", "&2 " + CRecentFileList::AbbreviatePath(deep, 30)}));
    EXPECT_TRUE(CRecentFileList::AbbreviatePath(deep, 30).endsWith("/maps/river.rms"));
    for (const QAction *item : items) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->statusTip(), "Open this document");
    }
    QDir::setCurrent(savedCurrent);

    // The second item opens its file; the menu of a script window lists the
    // same entries, the opened file now first.
    items[1]->trigger();
    EXPECT_EQ(PathNames(), QStringList{deep});
    menu->hide();
    menu = OpenFileMenu();
    items = RecentItems(menu);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->text().startsWith("&1 ")) << items[0]->text().toStdString();
    EXPECT_TRUE(items[0]->text().endsWith("/maps/river.rms"));
    // After the current folder is restored, the second entry is shortened from its full path, and
    // its "&" must still be doubled in the menu.
    EXPECT_EQ(items[1]->text(), "&2 " + CRecentFileList::AbbreviatePath(here, 30).replace("&", "&&"));
    const QList<QAction *> all = menu->actions();
    // Exactly one action carries the second entry's command ID, so opening the menu again replaces
    // the recent items instead of adding more.
    EXPECT_EQ(std::ranges::count_if(all, [](QAction *a) { return CommandActions::CommandId(a) == ID_FILE_MRU_FILE1 + 1; }), 1)
        << "reopening the menu does not repeat items";
    menu->hide();
}

// Apps made and ended in turn, as separate runs of the program would.
class RecentFilesAcrossRuns : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The profile is set before the store is touched, since the store's file name comes from
        // it; removing the store means no earlier test leaks its list into this one.
        AfxSetAppProfile(MapsmithProfile());
        SettingsStore().Remove();
    }

    static QStringList StoreGroups()
    {
        // Only the group names are needed: one for the recent list, one for the editor's settings.
        return QSettings(SettingsStore().FileName(), QSettings::IniFormat).childGroups();
    }

    // Queued answers for modal messages, consumed in order as each message is shown.
    ScriptedModalHost host;
};

TEST_F(RecentFilesAcrossRuns, TheListSurvivesExitAndStartAndAnEmptyListLeavesNoGroup)
{
    QStringList files;
    {
        CMapsmithApp run;
        ASSERT_TRUE(run.InitInstance());
        EXPECT_TRUE(QFileInfo::exists(SettingsStore().FileName())) << "start-up creates the store";
        for (const char *name : {"one.rms", "two.rms", "three.rms"}) {
            // Prepending keeps files newest first, the order the list holds them in.
            files.prepend(MakeFile(name));
            run.OpenDocumentFile(files.front());
        }
        // Exiting is what saves the list to the store.
        EXPECT_EQ(run.ExitInstance(), CWinApp::kExitSuccess);
    }
    EXPECT_EQ(StoreGroups(), (QStringList{"Recent File List", "Settings"})) << "the list and the editor's choices";
    {
        QSettings store(SettingsStore().FileName(), QSettings::IniFormat);
        EXPECT_EQ(store.value("Recent File List/File1").toString(), files[0]);
        EXPECT_EQ(store.value("Recent File List/File3").toString(), files[2]);
        // A preview page count of zero is left out of the store rather than written.
        EXPECT_FALSE(store.contains("Settings/PreviewPages")) << "0 is not written";
    }

    {
        CMapsmithApp run;
        ASSERT_TRUE(run.InitInstance());
        // The second run starts with exactly the saved list.
        EXPECT_EQ(run.GetRecentFileList()->Entries(), files);
        // All three deleted and chosen: each is removed in turn.
        for (const QString &file : files)
            QFile::remove(file);
        // Each command chooses the current top entry. Every file is missing, so each entry is
        // removed after its message, the next one moves up, and one IDOK is queued per message.
        for (int i = 0; i < files.size(); ++i) {
            host.AnswerMessage(IDOK);
            run.GetMainFrame()->OnCommand(ID_FILE_MRU_FILE1);
        }
        EXPECT_TRUE(run.GetRecentFileList()->IsEmpty());
        run.ExitInstance();
    }
    EXPECT_TRUE(QFileInfo::exists(SettingsStore().FileName()));
    // The store file stays, but with the list empty its group is gone and only Settings is left.
    EXPECT_EQ(StoreGroups(), QStringList{"Settings"}) << "an empty list leaves no group";

    CMapsmithApp run;
    ASSERT_TRUE(run.InitInstance());
    EXPECT_TRUE(run.GetRecentFileList()->IsEmpty());
}

// A store that cannot be read is left alone, and the user is told once, at
// start, in the status bar, that recent files will not be kept.
TEST_F(RecentFilesAcrossRuns, AStoreThatCannotBeReadIsReportedAtStartInTheStatusBar)
{
    // The same report text is expected in each failing case, and none in the readable one.
    const QString store = SettingsStore().FileName();
    const QString expected = "The settings file " + store + " cannot be read, so recent files will not be kept.";
    struct Case {
        const char *name;
        std::function<void()> make;
        bool reported;
    };
    const Case cases[] = {
        {"readable", [&] {}, false},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(store)); }, true},
        {"not text",
         [&] {
             QDir().mkpath(QFileInfo(store).absolutePath());
             QFile file(store);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             // Bytes that are not valid UTF-8 text, written where the store should be.
             file.write(QByteArray("\xff\xfe\x00\x01\n", 5));
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore().Remove();
        // Remove deals with the store file; a folder made at that path by an earlier case is
        // deleted here so every case starts from nothing.
        QDir(store).removeRecursively();
        c.make();
        CMapsmithApp run;
        ASSERT_TRUE(run.InitInstance());
        const QString shown = run.GetMainFrame()->GetMessageText();
        // Comparing against the exact text tells a report apart from any other status message.
        EXPECT_EQ(shown == expected, c.reported) << shown.toStdString();
        EXPECT_EQ(run.ExitInstance(), CWinApp::kExitSuccess);
    }
    // Cleans up the folder the "a folder" case leaves behind.
    QDir(store).removeRecursively();
}

}  // namespace
