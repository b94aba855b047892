// View > Map Preview and File > Export Map Preview in the running program.
#include "shell/CMainFrame.h"
#include "shell/CMapsmithApp.h"
#include "shell/CMapsmithView.h"
#include "shell/MapPreviewPane.h"
#include "shell/ProblemsPane.h"
#include "res/ResourceIds.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "framework/CDocument.h"
#include "shell/ScriptPanes.h"
#include "previewpane/MapPreviewSettingsBar.h"
#include "tests/support/ScriptedModalHost.h"

#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The enabling is read only after an idle update pass, which the test calls by hand because no
// event loop runs between its steps; while the pane is hidden, Export is disabled.
TEST(MapPreviewCommands, ViewShowsThePaneForTheActiveScriptAndFileExportsIt)
{
    CMapsmithApp app;
    ASSERT_TRUE(app.InitInstance());
    auto *frame = dynamic_cast<CMainFrame *>(app.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    MapPreviewPane *pane = frame->GetMapPreview();
    EXPECT_TRUE(pane->isHidden());
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(frame->GetCommandRoute().IsEnabled(ID_FILE_EXPORT_MAP_PREVIEW));

    auto *view = dynamic_cast<CMapsmithView *>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The pane is already attached to the active view's editor before it is shown, so the View
    // command needs no attach step of its own.
    EXPECT_EQ(pane->Attached(), view->GetEditor());
    QSignalSpy shown(pane, &MapPreviewPane::PreviewShown);
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_FALSE(pane->isHidden());
    // PreviewShown arrives asynchronously, so the spy waits up to ten seconds while running the
    // event loop; only then is another idle pass asked for the check mark and the Export enabling.
    ASSERT_TRUE(shown.wait(10000));
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_MAP_PREVIEW)->isChecked());
    EXPECT_TRUE(frame->GetCommandRoute().IsEnabled(ID_FILE_EXPORT_MAP_PREVIEW));

    const QTemporaryDir dir;
    // The host answers the next file dialog with the given path and records each file dialog's
    // title and proposed path, so no real dialog opens.
    ScriptedModalHost host;
    host.AnswerFile(dir.filePath("chosen.png"));
    ASSERT_TRUE(frame->OnCommand(ID_FILE_EXPORT_MAP_PREVIEW));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].title, "Export Map Preview");
    // The script has never been saved, so the proposal is its window title, RMS1, with .png and no
    // folder.
    EXPECT_EQ(host.fileDialogs[0].proposedPath, "RMS1.png");
    const QImage chosen(dir.filePath("chosen.png"));
    EXPECT_FALSE(chosen.isNull());
    // The picture says how to make it again, and the status bar where it went.
    const preview::PreviewSettings lobby = pane->SettingsBar()->Settings();
    EXPECT_EQ(chosen.text("Seed"), QString::number(lobby.seed));
    EXPECT_EQ(chosen.text("Players"), QString::number(lobby.players));
    EXPECT_EQ(chosen.text("Size"), QStringLiteral("%1 x %1 tiles").arg(pane->Result()->side));
    EXPECT_EQ(frame->GetMessageText(), "Saved the map preview as " + dir.filePath("chosen.png"));

    // A script with a file proposes its folder.
    view->GetDocument()->SetPathName(dir.filePath("coast.rms"), AddToRecentFiles::No);
    // Answering with no file works as a cancel: nothing is written, and only the proposal is
    // checked.
    host.AnswerFile(std::nullopt);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_EXPORT_MAP_PREVIEW));
    ASSERT_EQ(host.fileDialogs.size(), 2u);
    EXPECT_EQ(host.fileDialogs[1].proposedPath, dir.filePath("coast.png"));

    // A folder named taken.png stands where the file would go, so the write fails; the queued IDOK
    // closes the message box, and the text streamed after << shows the whole message if the check
    // fails.
    QDir(dir.path()).mkdir("taken.png");
    host.AnswerFile(dir.filePath("taken.png"));
    host.AnswerMessage(IDOK);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_EXPORT_MAP_PREVIEW));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith("Cannot save the map preview as " + dir.filePath("taken.png")))
        << host.messages[0].text.toStdString();

    // The same command toggles the pane off again.
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_TRUE(pane->isHidden());
}

// With the editor's Problems pane there, the preview's problems go there as
// rows of their own, lead to their command, count apart from the checker's
// in the status bar, and leave with the hidden pane. A name that both the
// checker and the preview find fault with is listed once, as the checker's.
TEST(MapPreviewCommands, ProblemsGoToTheProblemsPaneOnceAndCountApart)
{
    CMapsmithApp app;
    ASSERT_TRUE(app.InitInstance());
    auto *frame = dynamic_cast<CMainFrame *>(app.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    MapPreviewPane *pane = frame->GetMapPreview();
    auto *view = dynamic_cast<CMapsmithView *>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The #include_drs line makes the preview report that included files are unavailable, and MUD
    // is a name that both the checker and the preview object to.
    const QByteArray script = "#include_drs random_map.def\r\n"
                              "<OBJECTS_GENERATION>\r\ncreate_object STONE { terrain_to_place_on MUD }\r\n";
    view->GetEditor()->SetText(script);
    QSignalSpy shown(pane, &MapPreviewPane::PreviewShown);
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    ASSERT_TRUE(shown.wait(10000));
    ScriptPanes *panes = frame->GetScriptPanes();
    const ScriptAnalyzer *analyzer = ScriptAssist::Of(view->GetEditor())->Analyzer();
    // The checker's analysis runs asynchronously like the preview, so the test waits for it too
    // and then processes events so the Problems pane has taken in both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return analyzer->IsCurrent(); }, 10000));
    QCoreApplication::processEvents();

    // With the Problems pane present, the list under the map stays hidden and the preview's rows
    // go to the pane instead.
    EXPECT_TRUE(pane->Problems()->isHidden());
    const QTreeWidget *list = panes->Problems()->List();
    // Column 3 holds the message, 0 the line, 1 the column and 2 the severity.
    const auto mapRows = list->findItems("Included files are not available", Qt::MatchStartsWith, 3);
    ASSERT_EQ(mapRows.size(), 1);
    EXPECT_EQ(mapRows[0]->text(0), "1");
    EXPECT_EQ(mapRows[0]->text(2), "warning");
    // The caret is moved to the end first, so finding it at 0 proves that activating the row moved
    // it to the #include_drs line it belongs to.
    view->GetEditor()->SetSelection(script.size(), script.size());
    panes->Problems()->Activate(list->indexOfTopLevelItem(mapRows[0]));
    EXPECT_EQ(view->GetEditor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0);

    // MUD once: the checker's row; the preview's about the same bytes goes.
    EXPECT_TRUE(list->findItems("Unknown name 'MUD': the game ignores it", Qt::MatchExactly, 3).isEmpty());
    const auto mud = list->findItems("MUD", Qt::MatchContains, 3);
    ASSERT_EQ(mud.size(), 1);
    // Column 1 is 1-based within the line: create_object begins the third line, and MUD sits 42
    // bytes into it, so the row reads 43.
    EXPECT_EQ(mud[0]->text(1), QString::number(script.indexOf("MUD") - script.indexOf("create_object") + 1));

    // The counts: the script's rows, and the map's apart.
    int errors = 0;
    int warnings = 0;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row) == mapRows[0])
            continue;
        errors += list->topLevelItem(row)->text(2) == "error";
        warnings += list->topLevelItem(row)->text(2) == "warning";
    }
    EXPECT_EQ(panes->CountsText(), QStringLiteral("%1 error%2, %3 warning%4; Map: 1 note")
                                       .arg(errors)
                                       .arg(errors == 1 ? "" : "s")
                                       .arg(warnings)
                                       .arg(warnings == 1 ? "" : "s"));

    // Hiding the pane removes both the preview's rows and the Map part of the counts.
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_TRUE(list->findItems("Included files are not available", Qt::MatchStartsWith, 3).isEmpty());
    EXPECT_FALSE(panes->CountsText().contains("Map"));
}

}  // namespace
