/*
 * Checks that every way of asking for help ends in one "Failed to launch help." box: F1 alone, the
 * three help command ids, a command sent through the application, and a click in context-help
 * mode. A ScriptedModalHost answers each box with OK and records it. Context-help mode changes the
 * status bar prompt and is left either by Esc or by the next click, which asks for help instead of
 * running the clicked command.
 */
#include "tests/shell/MainFrameFixture.h"
#include "tests/support/ScriptedModalHost.h"

#include "framework/AfxMainWnd.h"

#include <QTest>

namespace {

class HelpCommandTest : public MainFrameTest {
protected:
    // The count is the total recorded so far, so later calls pass the running total (3, then 4),
    // and every recorded message must match, not only the last.
    void ExpectHelpFailureShown(const ScriptedModalHost &host, size_t count = 1) const
    {
        ASSERT_EQ(host.messages.size(), count);
        for (const MessageRequest &message : host.messages) {
            EXPECT_EQ(message.text, "Failed to launch help.");
            EXPECT_EQ(message.caption, "Mapsmith");
            EXPECT_EQ(message.buttons, MessageButtons::Ok);
            EXPECT_EQ(message.icon, MessageIcon::Exclamation);
        }
    }
};

TEST_F(HelpCommandTest, F1WithoutModifiersSaysHelpIsNotAvailable)
{
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ScriptedModalHost host;
    host.AnswerMessage(IDOK);
    // Ctrl+F1 and Shift+F1 must show nothing; only F1 with no modifier reaches the help command.
    QTest::keyClick(frame, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(frame, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(host.messages.empty());
    QTest::keyClick(frame, Qt::Key_F1);
    ExpectHelpFailureShown(host);
    EXPECT_EQ(frame->MDIClient()->subWindowList().size(), 1) << "the program carries on unchanged";
}

TEST_F(HelpCommandTest, EveryHelpCommandIdReachesTheMainFrame)
{
    ScriptedModalHost host;
    for (int id : {ID_HELP, ID_HELP_FINDER, ID_DEFAULT_HELP}) {
        // One queued OK per command, because each dispatch shows one box.
        host.AnswerMessage(IDOK);
        EXPECT_TRUE(frame->OnCommand(id)) << id;
    }
    ExpectHelpFailureShown(host, 3);

    // A dialog's F1 travels through the application's receiver.
    host.AnswerMessage(IDOK);
    AfxSendMainCommand(ID_HELP);
    ExpectHelpFailureShown(host, 4);
}

TEST_F(HelpCommandTest, ContextHelpModeAsksForTheNextClickAndEscLeavesIt)
{
    ASSERT_EQ(frame->GetMessageText(), "For Help, press F1");
    ASSERT_TRUE(frame->OnCommand(ID_CONTEXT_HELP));
    EXPECT_TRUE(frame->IsInHelpMode());
    EXPECT_EQ(frame->GetMessageText(), "Select an object on which to get Help");
    QTest::keyClick(frame, Qt::Key_Escape);
    EXPECT_FALSE(frame->IsInHelpMode());
    EXPECT_EQ(frame->GetMessageText(), "For Help, press F1");

    ScriptedModalHost host;
    host.AnswerMessage(IDOK);
    frame->OnCommand(ID_CONTEXT_HELP);
    // The click lands on the New button, which in this mode must bring up help rather than a new
    // window.
    QWidget *newButton = ToolBar().widgetForAction(Action(ID_FILE_NEW));
    QTest::mouseClick(newButton, Qt::LeftButton);
    ExpectHelpFailureShown(host);
    EXPECT_FALSE(frame->IsInHelpMode());
    EXPECT_EQ(frame->MDIClient()->subWindowList().size(), 1) << "the click asked for help instead of New";
}

}  // namespace
