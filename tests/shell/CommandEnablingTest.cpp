/*
 * Checks that each command's action, which the menus and toolbar show, and the frame's command
 * route agree on enabling, with and without a script window. The fixture starts with one script
 * window titled RMS1, and CloseAllScriptWindows empties it. Enabling is refreshed by an idle pass
 * called by hand, by a menu about to open, or by the event loop going idle, and the tests check
 * each of these paths. The last tests run the frame-level commands: the pane keys, Generate, Exit
 * and the window arrangement commands.
 */
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/ScriptedModalHost.h"

#include "framework/CMultiDocTemplate.h"

#include <QTest>
#include <QTimer>

namespace {

// One row of the expected table: a command id and whether it should be enabled.
struct Expected {
    int id;
    bool enabled;
};

// Each row is checked against both the action and the route; the id streamed on failure tells
// which row went wrong.
void ExpectEnabling(CMDIFrameWnd *frame, const std::vector<Expected> &table)
{
    for (const Expected &expected : table) {
        EXPECT_EQ(frame->GetCommandAction(expected.id)->isEnabled(), expected.enabled) << expected.id;
        EXPECT_EQ(frame->GetCommandRoute().IsEnabled(expected.id), expected.enabled) << expected.id;
    }
}

using CommandEnablingTest = MainFrameTest;

TEST_F(CommandEnablingTest, WithNoScriptWindowOnlyTheAlwaysAvailableCommandsAreEnabled)
{
    // With no script window, only the commands the frame handles itself stay enabled.
    CloseAllScriptWindows();
    frame->OnIdleUpdateCmdUI();
    ExpectEnabling(frame, {
                              {ID_FILE_NEW, true},
                              {ID_FILE_OPEN, true},
                              {ID_GENERATE, true},
                              {ID_APP_EXIT, true},
                              {ID_VIEW_TOOLBAR, true},
                              {ID_VIEW_STATUS_BAR, true},
                              {ID_FILE_SAVE, false},
                              {ID_FILE_PRINT, false},
                              {ID_EDIT_CUT, false},
                              {ID_EDIT_COPY, false},
                              {ID_EDIT_PASTE, false},
                              {ID_EDIT_UNDO, false},
                              {ID_FILE_CLOSE, false},
                              {ID_WINDOW_NEW, false},
                              {ID_NEXT_PANE, false},
                              {ID_PREV_PANE, false},
                          });
    // Toolbar buttons follow their actions, so a disabled command also greys its button.
    for (int id : {ID_FILE_SAVE, ID_FILE_PRINT, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(ToolBar().widgetForAction(Action(id))->isEnabled()) << id;
    EXPECT_TRUE(ToolBar().widgetForAction(Action(ID_GENERATE))->isEnabled());
}

TEST_F(CommandEnablingTest, AScriptWindowBringsItsDocumentsAndWindowCommandsOnTheRoute)
{
    frame->OnIdleUpdateCmdUI();
    ExpectEnabling(frame, {
                              {ID_FILE_NEW, true},
                              {ID_FILE_OPEN, true},
                              {ID_GENERATE, true},
                              {ID_FILE_CLOSE, true},
                              {ID_WINDOW_NEW, true},
                              {ID_WINDOW_CASCADE, true},
                              {ID_WINDOW_TILE_HORZ, true},
                              {ID_WINDOW_ARRANGE, true},
                              {ID_NEXT_PANE, false},
                              {ID_PREV_PANE, false},
                          });
}

// Hiding the toolbar directly leaves the check mark stale, since no idle pass has run; opening the
// View menu asks the route again and clears it.
TEST_F(CommandEnablingTest, AMenuAsksTheRouteAgainRightBeforeItOpens)
{
    frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_VIEW_TOOLBAR)->isChecked());

    // The toolbar goes without an idle pass between.
    ToolBar().hide();
    ASSERT_TRUE(Action(ID_VIEW_TOOLBAR)->isChecked());
    QMenu *view = OpenPopup("&View");
    EXPECT_TRUE(view->isVisible());
    EXPECT_FALSE(Action(ID_VIEW_TOOLBAR)->isChecked());
    view->hide();
}

// Closing the windows changes nothing until something asks the route; a nested loop quit by a
// zero-delay timer lets the event loop go idle once, and that pass disables Window New.
TEST_F(CommandEnablingTest, TheEventLoopUpdatesTheToolbarWhenItGoesIdle)
{
    frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_WINDOW_NEW)->isEnabled());
    CloseAllScriptWindows();
    ASSERT_TRUE(Action(ID_WINDOW_NEW)->isEnabled()) << "nothing has asked yet";

    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(Action(ID_WINDOW_NEW)->isEnabled());
}

// For each bar, OnCommand hides it and triggering the action shows it again; the View menu is
// opened each time so its check mark is refreshed before it is read.
TEST_F(CommandEnablingTest, ToolbarAndStatusBarTogglesCarryACheckMarkWhileTheirBarShows)
{
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        QWidget *bar = frame->GetControlBar(id);
        OpenPopup("&View");
        EXPECT_TRUE(Action(id)->isChecked());
        Popup("&View")->hide();

        EXPECT_TRUE(frame->OnCommand(id));
        EXPECT_TRUE(bar->isHidden());
        OpenPopup("&View");
        EXPECT_FALSE(Action(id)->isChecked());
        Popup("&View")->hide();

        Action(id)->trigger();
        EXPECT_FALSE(bar->isHidden());
    }
}

// F6 and Shift+F6 go to the frame, but OnCommand reports both ids unhandled and the single window
// RMS1 stays active.
TEST_F(CommandEnablingTest, NextAndPreviousPaneKeysDoNothing)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const QStringList titles{"RMS1"};
    QTest::keyClick(frame, Qt::Key_F6);
    QTest::keyClick(frame, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_FALSE(frame->OnCommand(ID_NEXT_PANE));
    EXPECT_FALSE(frame->OnCommand(ID_PREV_PANE));
    EXPECT_EQ(frame->MDIClient()->subWindowList().size(), 1);
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "RMS1");
}

TEST_F(CommandEnablingTest, GenerateIsBoundToTheMainFrameWithOrWithoutAScriptWindow)
{
    // Two cancel answers are queued, one for each Generate, so the dialog opens both with a script
    // window and without one.
    ScriptedModalHost host;
    host.AnswerDialog([](QDialog &) { return IDCANCEL; });
    host.AnswerDialog([](QDialog &) { return IDCANCEL; });
    EXPECT_TRUE(frame->OnCommand(ID_GENERATE));
    CloseAllScriptWindows();
    EXPECT_TRUE(frame->OnCommand(ID_GENERATE));
    EXPECT_EQ(host.dialogs, (std::vector<QString>{"Generate Random Map Script", "Generate Random Map Script"}));
}

// Exit hides the frame and leaves the first document template with no open documents.
TEST_F(CommandEnablingTest, ExitClosesTheMainWindow)
{
    frame->show();
    EXPECT_TRUE(frame->OnCommand(ID_APP_EXIT));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(app.GetDocTemplates().front()->GetDocuments().empty());
}

// A second window is added so tiling has two to share the 800 by 600 area, each smaller than the
// whole and none maximized.
TEST_F(CommandEnablingTest, WindowArrangementCommandsArrangeTheScriptWindows)
{
    app.OnFileNew();
    QMdiArea *area = frame->MDIClient();
    area->resize(800, 600);
    ASSERT_TRUE(frame->OnCommand(ID_WINDOW_TILE_HORZ));
    for (QMdiSubWindow *window : area->subWindowList()) {
        EXPECT_FALSE(window->isMaximized());
        EXPECT_LT(window->width() * window->height(), 800 * 600);
    }
    app.OnFileNew();
    ASSERT_TRUE(frame->OnCommand(ID_WINDOW_CASCADE));
    const QList<QMdiSubWindow *> windows = area->subWindowList(QMdiArea::StackingOrder);
    EXPECT_NE(windows[0]->pos(), windows[1]->pos());
    const QSize client = area->viewport()->size();
    for (QMdiSubWindow *window : windows) {
        // Cascaded windows must each be at least half the viewport in both directions and lie
        // inside it; a viewport 780 wide allows widths from 390 up to 780.
        EXPECT_GE(window->width(), client.width() / 2) << "cascaded windows are of a usable size";
        EXPECT_GE(window->height(), client.height() / 2);
        EXPECT_LE(window->geometry().right(), client.width() - 1) << "and fit in the client area";
        EXPECT_LE(window->geometry().bottom(), client.height() - 1);
    }

    // Arranging minimized windows lines their icons along the bottom edge of the viewport at
    // different x positions.
    for (QMdiSubWindow *window : windows)
        window->showMinimized();
    ASSERT_TRUE(frame->OnCommand(ID_WINDOW_ARRANGE));
    for (QMdiSubWindow *window : windows)
        EXPECT_EQ(window->geometry().bottom(), area->viewport()->height() - 1) << "icons line the bottom edge";
    EXPECT_NE(windows[0]->x(), windows[1]->x());
}

}  // namespace
