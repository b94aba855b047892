/*
 * Runs real modal dialogs through the frame's commands and checks that they can be used while the
 * main window stays enabled. WhileTheDialogShows queues a zero-delay timer and then calls
 * OnCommand. The timer's callback runs while the dialog is up: it records the dialog's and main
 * window's states, the modal flag and a state report in the fixture's fields, then acts on the
 * focused widget. That action must close the dialog so that OnCommand returns, after which the
 * tests read the recorded fields.
 */
#include "tests/shell/MainFrameFixture.h"

#include "framework/ModalHost.h"
#include "shell/CMapsmithView.h"
#include "shell/ScriptEditor.h"
#include "shell/WindowStateReport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

using Sci = QsciScintillaBase;

namespace {

// The toolkit's own modal host, as the program runs it: a dialog must be
// usable (enabled, taking keys) and leave the main window enabled, which the
// scripted host of the other tests cannot show.
class RealDialogTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame->show();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    ScriptEditor *Editor() const { return dynamic_cast<CMapsmithView *>(frame->GetActiveView())->GetEditor(); }
    long CaretLine() const
    {
        return Editor()->SendScintilla(Sci::SCI_LINEFROMPOSITION, Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS));
    }

    // Runs the command; once its dialog shows, notes the states and acts on
    // the widget with the focus.
    void WhileTheDialogShows(int command, const std::function<void(QWidget &focus)> &act)
    {
        bool seen = false;
        // The timer runs from the event loop that the dialog's modal run enters, so it sees the
        // dialog as the active modal widget.
        QTimer::singleShot(0, frame, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            seen = true;
            dialogEnabled = dialog->isEnabled();
            mainEnabled = frame->isEnabled() && frame->menuBar()->isEnabled() && Editor()->isEnabled();
            modal = ModalHost::IsModalActive();
            report = WindowStateReport::Describe();
            QWidget *focus = QApplication::focusWidget();
            // Without a focused widget the dialog is closed here, so OnCommand still returns and
            // the test fails instead of waiting.
            if (!focus) {
                ADD_FAILURE() << "no widget of the dialog has the focus";
                dialog->close();
                return;
            }
            // The action must close the dialog; otherwise OnCommand would not return.
            act(*focus);
        });
        EXPECT_TRUE(frame->OnCommand(command));
        // Fails if the command returned without the dialog ever being seen.
        EXPECT_TRUE(seen);
    }

    bool dialogEnabled = false;
    bool mainEnabled = false;
    bool modal = false;
    QString report;
};

}  // namespace

TEST_F(RealDialogTest, GoToLineIsEnabledOverAnEnabledMainWindowAndTakesItsNumberByKeyboard)
{
    Editor()->SetText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
    WhileTheDialogShows(ID_EDIT_GOTO_LINE, [](QWidget &focus) {
        // Typing "4" must replace the offered number; Return accepts it.
        QTest::keyClicks(&focus, "4");
        QTest::keyClick(&focus, Qt::Key_Return);
    });
    EXPECT_TRUE(dialogEnabled) << "the dialog takes keys and clicks";
    EXPECT_TRUE(mainEnabled) << "no grey main window under a dialog";
    EXPECT_TRUE(modal) << "shell requests wait and commands do not run meanwhile";
    EXPECT_TRUE(report.contains("window\tGo to Line\tenabled=1\tactive=1\tmodal=1")) << report.toStdString();
    EXPECT_TRUE(report.contains("\nmain\tenabled=1\tmenubar=1\t")) << report.toStdString();
    EXPECT_EQ(CaretLine(), 3) << "typing the number replaces the one offered";
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(ModalHost::IsModalActive());

    WhileTheDialogShows(ID_EDIT_GOTO_LINE, [](QWidget &focus) {
        QTest::keyClicks(&focus, "1");
        QTest::keyClick(&focus, Qt::Key_Escape);
    });
    EXPECT_EQ(CaretLine(), 3) << "Escape moves nothing";
}

TEST_F(RealDialogTest, TheAboutBoxAndMessagesLeaveTheMainWindowEnabledAndCloseWithEscape)
{
    WhileTheDialogShows(ID_APP_ABOUT, [](QWidget &focus) { QTest::keyClick(&focus, Qt::Key_Escape); });
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // F1 shows a message box.
    WhileTheDialogShows(ID_HELP, [](QWidget &focus) { QTest::keyClick(&focus, Qt::Key_Escape); });
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(mainEnabled);
    // The report names the dialog's class, so the help command is checked to show a QMessageBox.
    EXPECT_TRUE(report.contains("class=QMessageBox")) << report.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
