// View > Map Preview and File > Export Map Preview in the running program.
#include "shell/CMainFrame.h"
#include "shell/CMapsmithApp.h"
#include "shell/CMapsmithView.h"
#include "shell/MapPreviewPane.h"
#include "shell/ProblemsPane.h"
#include "res/ResourceIds.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptPanes.h"
#include "tests/support/ScriptedModalHost.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(pane->Attached(), view->GetEditor());
    QSignalSpy shown(pane, &MapPreviewPane::PreviewShown);
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_FALSE(pane->isHidden());
    ASSERT_TRUE(shown.wait(10000));
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->GetCommandAction(ID_VIEW_MAP_PREVIEW)->isChecked());
    EXPECT_TRUE(frame->GetCommandRoute().IsEnabled(ID_FILE_EXPORT_MAP_PREVIEW));

    const QTemporaryDir dir;
    ScriptedModalHost host;
    host.AnswerFile(dir.filePath("chosen.png"));
    ASSERT_TRUE(frame->OnCommand(ID_FILE_EXPORT_MAP_PREVIEW));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].title, "Export Map Preview");
    EXPECT_EQ(host.fileDialogs[0].proposedPath, "RMS1.png");
    EXPECT_FALSE(QImage(dir.filePath("chosen.png")).isNull());

    QDir(dir.path()).mkdir("taken.png");
    host.AnswerFile(dir.filePath("taken.png"));
    host.AnswerMessage(IDOK);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_EXPORT_MAP_PREVIEW));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith("Cannot save the map preview as " + dir.filePath("taken.png")))
        << host.messages[0].text.toStdString();

    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_TRUE(pane->isHidden());
}

// With the editor's Problems pane there, the preview's problems go there as
// rows of their own, lead to their command, and leave with the hidden pane.
TEST(MapPreviewCommands, ProblemsGoToTheProblemsPane)
{
    CMapsmithApp app;
    ASSERT_TRUE(app.InitInstance());
    auto *frame = dynamic_cast<CMainFrame *>(app.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    MapPreviewPane *pane = frame->GetMapPreview();
    auto *view = dynamic_cast<CMapsmithView *>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    const QByteArray script = "<OBJECTS_GENERATION>\r\ncreate_object STONE { terrain_to_place_on MUD }\r\n";
    view->GetEditor()->SetText(script);
    QSignalSpy shown(pane, &MapPreviewPane::PreviewShown);
    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    ASSERT_TRUE(shown.wait(10000));

    EXPECT_TRUE(pane->Problems()->isHidden());
    const QTreeWidget *list = frame->GetScriptPanes()->Problems()->List();
    const auto rows = list->findItems("Unknown name 'MUD': the game ignores it", Qt::MatchExactly, 3);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->text(0), "2");
    EXPECT_EQ(rows[0]->text(1), QString::number(script.indexOf("terrain_to_place_on") - script.indexOf("create_object") + 1));
    EXPECT_EQ(rows[0]->text(2), "warning");
    view->GetEditor()->SetSelection(0, 0);
    frame->GetScriptPanes()->Problems()->Activate(list->indexOfTopLevelItem(rows[0]));
    EXPECT_EQ(view->GetEditor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), script.indexOf("terrain_to_place_on"));

    ASSERT_TRUE(frame->OnCommand(ID_VIEW_MAP_PREVIEW));
    EXPECT_TRUE(list->findItems("Unknown name 'MUD': the game ignores it", Qt::MatchExactly, 3).isEmpty());
}

}  // namespace
