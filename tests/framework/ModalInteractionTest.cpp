/*
 * Tests the framework's modal plumbing with a scripted host answering instead of a user. They
 * check that a message box takes its caption from the app profile, that nested runs keep the main
 * window enabled and the program modal until the outermost run returns, that a ModalScope for work
 * disables the main window only for its own lifetime, and that wait cursors count their depth.
 * Tests that set a main window clear it before the stack window is destroyed.
 */
#include "framework/AfxMainWnd.h"
#include "framework/AppProfile.h"
#include "framework/CWaitCursor.h"
#include "framework/ModalHost.h"
#include "framework/ModalScope.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedModalHost.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMainWindow>
#include <gtest/gtest.h>

TEST(ModalHost, MessageBoxIsCaptionedWithTheAppTitleAndDefaultsToExclamation)
{
    // The profile's first field is the title expected as the caption.
    AfxSetAppProfile({"Test Program", "Tests", "test-program"});
    ScriptedModalHost host;
    host.AnswerMessage(IDOK);

    EXPECT_EQ(AfxMessageBox("The file could not be created."), IDOK);

    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Test Program");
    EXPECT_EQ(host.messages[0].text, "The file could not be created.");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
}

TEST(ModalHost, ADialogLeavesTheMainWindowEnabledAndTheProgramModalUntilTheOutermostRunEnds)
{
    QMainWindow mainWindow;
    AfxSetMainWnd(&mainWindow);
    ScriptedModalHost host;
    bool enabledInOuter = false;
    bool enabledInInner = false;
    bool modalInInner = false;
    bool modalAfterInner = false;
    // Runs while the dialog is the modal run; the message box it opens makes a second, nested run
    // whose answer is below.
    host.AnswerDialog([&](QDialog &) {
        enabledInOuter = mainWindow.isEnabled();
        AfxMessageBox("inner");
        modalAfterInner = ModalHost::IsModalActive();
        return IDOK;
    });
    // Records the state seen inside the inner run, where both runs are active.
    host.AnswerMessage([&](const MessageRequest &) {
        enabledInInner = mainWindow.isEnabled();
        modalInInner = ModalHost::IsModalActive();
        return IDOK;
    });

    QDialog dialog;
    dialog.setWindowTitle("Generate Random Map Script");
    EXPECT_FALSE(ModalHost::IsModalActive());
    EXPECT_EQ(ModalHost::Current().RunDialog(dialog), IDOK);

    EXPECT_TRUE(enabledInOuter) << "a disabled main window would disable the dialogs it owns";
    EXPECT_TRUE(enabledInInner);
    EXPECT_TRUE(modalInInner);
    EXPECT_TRUE(modalAfterInner) << "the inner run must not end the outer one";
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(ModalHost::IsModalActive());
    EXPECT_EQ(host.dialogs, std::vector<QString>{"Generate Random Map Script"});
    // Cleared before mainWindow leaves scope so no later test sees a pointer to a destroyed
    // window.
    AfxSetMainWnd(nullptr);
}

TEST(ModalScope, WorkWithoutAWindowDisablesTheMainWindowUntilItEndsEvenInsideADialog)
{
    QMainWindow mainWindow;
    AfxSetMainWnd(&mainWindow);
    {
        // The default scope, as for a dialog, leaves the main window enabled.
        const ModalScope dialog;
        EXPECT_TRUE(mainWindow.isEnabled());
        {
            // Disabled only for this inner scope; the outer scope still holds the modal state
            // afterwards.
            const ModalScope work(ModalScope::MainWindow::Disabled);
            EXPECT_FALSE(mainWindow.isEnabled());
        }
        EXPECT_TRUE(mainWindow.isEnabled());
        EXPECT_TRUE(ModalHost::IsModalActive());
    }
    EXPECT_FALSE(ModalHost::IsModalActive());
    AfxSetMainWnd(nullptr);
}

TEST(WaitCursor, NestsByCountingAndShowsUntilTheOutermostEnds)
{
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // Two cursors nested give depth 2, but only one override cursor is shown, and it goes only
        // when the outer one ends.
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(AfxWaitCursorDepth(), 2);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    AfxEndWaitCursor();  // an unmatched end must not underflow
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
}
