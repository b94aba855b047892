/*
 * Tests that the checker's findings reach the editor exactly: underline indicators byte by byte,
 * Problems pane rows in the checker's order, the counts text, hover text, and quick fixes offered
 * through Ctrl+. and the context menu. Expected values come from running rms::Analysis directly on
 * the same text, so the tests follow the checker rather than a fixed list. Analysis runs
 * asynchronously, so each edit is followed by WaitForAnalysis before anything is read. The later
 * tests feed rows from a second source, named "Map Preview", and check that they stay apart from
 * the script's rows in the list, in activation and in the counts, and that a row about the same
 * bytes as a checker row is dropped.
 */
#include "tests/shell/AnswerPopupMenu.h"
#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "shell/CMainFrame.h"
#include "shell/CMapsmithView.h"
#include "shell/DiagnosticMarks.h"
#include "shell/ProblemsPane.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptPanes.h"

#include "language/Checker.h"
#include "language/LineIndex.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using Sci = QsciScintillaBase;

namespace {

// Planted faults: a misspelt attribute (with a fix), a glued comment mark
// (a warning with a fix), an if that never closes.
const QByteArray kFaulty = "<LAND_GENERATION>\r\n"
                           "create_land {\r\n"
                           "  terrain_type GRASS\r\n"
                           "  land_percentt 20\r\n"
                           "}\r\n"
                           "/*glued */\r\n"
                           "if TINY_MAP\r\n"
                           "  create_land { terrain_type WATER }\r\n";

class DiagnosticsTest : public MainFrameTest {
protected:
    ScriptEditor *Editor() const { return dynamic_cast<CMapsmithView *>(frame->GetActiveView())->GetEditor(); }
    ScriptAssist *Assist() const { return ScriptAssist::Of(Editor()); }
    ScriptPanes *Panes() const { return dynamic_cast<CMainFrame *>(frame)->GetScriptPanes(); }
    // The list's columns are line, column, severity and message.
    QTreeWidget *Rows() const { return Panes()->Problems()->List(); }

    // Waits until the analysis of the text as it is now is shown.
    void WaitForAnalysis() const
    {
        // IsCurrent means the analysis matches the present text; processing events afterwards lets
        // the marks and the pane take in the result before they are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Assist()->Analyzer()->IsCurrent(); }, 5000));
        QCoreApplication::processEvents();
    }
    bool Underlined(int indicator, qsizetype at) const
    {
        // A nonzero indicator value at a byte means that byte is underlined with that indicator.
        return Editor()->SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator),
                                       static_cast<long>(at))
               != 0;
    }
    qsizetype Caret() const { return Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS); }
};

}  // namespace

TEST_F(DiagnosticsTest, SquigglesProblemsAndCountsShowExactlyWhatTheCheckerFound)
{
    Editor()->SetText(kFaulty);
    WaitForAnalysis();
    const rms::Analysis expected = rms::Analysis::Run(kFaulty.toStdString());
    int errors = 0;
    int warnings = 0;
    for (const rms::Diagnostic &d : expected.diagnostics) {
        errors += d.severity == rms::Severity::Error;
        warnings += d.severity == rms::Severity::Warning;
    }
    ASSERT_GE(errors, 2);
    ASSERT_GE(warnings, 1);

    // A byte must carry an indicator exactly when some diagnostic of that severity covers it, with
    // end excluded: begin 20 and end 33 mark bytes 20 to 32.
    for (qsizetype at = 0; at < kFaulty.size(); ++at) {
        bool error = false;
        bool warning = false;
        for (const rms::Diagnostic &d : expected.diagnostics) {
            if (d.begin <= at && at < d.end) {
                error |= d.severity == rms::Severity::Error;
                warning |= d.severity == rms::Severity::Warning;
            }
        }
        EXPECT_EQ(Underlined(DiagnosticMarks::kErrorIndicator, at), error) << "byte " << at;
        EXPECT_EQ(Underlined(DiagnosticMarks::kWarningIndicator, at), warning) << "byte " << at;
    }
    // Errors are asserted to be at least two, so "errors" is written plural without a test.
    EXPECT_EQ(Panes()->CountsText(), QStringLiteral("%1 errors, %2 warning%3").arg(errors).arg(warnings).arg(warnings == 1 ? "" : "s"));

    ASSERT_EQ(Rows()->topLevelItemCount(), static_cast<int>(expected.diagnostics.size()));
    const rms::LineIndex lines(kFaulty.toStdString());
    // LineIndex gives 0-based line and column, and the pane shows both 1-based.
    for (int row = 0; row < Rows()->topLevelItemCount(); ++row) {
        const rms::Diagnostic &d = expected.diagnostics[row];
        const rms::LineColumn place = lines.Position(d.begin);
        const QTreeWidgetItem *item = Rows()->topLevelItem(row);
        EXPECT_EQ(item->text(0), QString::number(place.line + 1));
        EXPECT_EQ(item->text(1), QString::number(place.column + 1));
        EXPECT_EQ(item->text(2).toStdString(), rms::SeverityName(d.severity));
        EXPECT_EQ(item->text(3).toStdString(), d.message);
    }

    // Activating a row puts the caret at its problem.
    const int last = Rows()->topLevelItemCount() - 1;
    emit Rows()->itemActivated(Rows()->topLevelItem(last), 0);
    EXPECT_EQ(Caret(), static_cast<qsizetype>(expected.diagnostics[last].begin));

    // Pointing at a problem shows its message.
    const rms::Diagnostic &first = expected.diagnostics.front();
    EXPECT_TRUE(Assist()->HoverText(first.begin).contains(QString::fromStdString(first.message)));
}

TEST_F(DiagnosticsTest, AFixIsOneUndoStepAndAnEditShowsTheNewTextsProblems)
{
    Editor()->SetText(kFaulty);
    WaitForAnalysis();
    const qsizetype misspelt = kFaulty.indexOf("land_percentt");
    // The caret is placed three bytes inside the misspelt name so that a fix covering that name is
    // at the caret.
    Editor()->SetSelection(misspelt + 3, misspelt + 3);
    frame->OnIdleUpdateCmdUI();
    ASSERT_TRUE(Action(ID_EDIT_QUICK_FIX)->isEnabled());
    EXPECT_EQ(Assist()->Marks()->FixesAtCaret().front().title, "Change to 'land_percent'");
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Ctrl+. lists the fixes with the text each writes; Escape applies none,
    // Enter the chosen one.
    QStringList listed;
    // Escape comes first and must leave the text and the modified flag alone; Return then applies
    // the highlighted fix. The answer is set up before each key press because the menu opens and
    // runs inside it.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        listed.clear();
        AnswerPopupMenu(listed, key);
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(Editor(), Qt::Key_Period, Qt::ControlModifier);
        EXPECT_EQ(listed, QStringList{"Change to 'land_percent'\tland_percent"});
        if (key == Qt::Key_Escape) {
            EXPECT_EQ(Editor()->Bytes(), kFaulty) << "a fix is applied only when chosen";
            EXPECT_FALSE(frame->GetActiveView()->GetDocument()->IsModified());
        }
    }
    QByteArray fixed = kFaulty;
    fixed.replace("land_percentt", "land_percent");
    EXPECT_EQ(Editor()->Bytes(), fixed);
    EXPECT_TRUE(frame->GetActiveView()->GetDocument()->IsModified());

    // The fix makes the shown analysis stale at once; after the new one arrives, the misspelt
    // place is no longer underlined.
    EXPECT_FALSE(Assist()->Analyzer()->IsCurrent()) << "the edit makes the shown analysis stale";
    WaitForAnalysis();
    EXPECT_FALSE(Underlined(DiagnosticMarks::kErrorIndicator, misspelt + 3));

    // The fix was a single undo step, so one Undo restores every byte and the underline comes
    // back.
    frame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Editor()->Bytes(), kFaulty) << "one Undo restores every byte";
    WaitForAnalysis();
    EXPECT_TRUE(Underlined(DiagnosticMarks::kErrorIndicator, misspelt + 3));

    // The first line, <LAND_GENERATION>, has no problem, so Quick Fix turns off there.
    Editor()->SetSelection(0, 0);
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Action(ID_EDIT_QUICK_FIX)->isEnabled()) << "no fix at a line without problems";
}

TEST_F(DiagnosticsTest, TheProblemsPaneTakesRowsFromFurtherSources)
{
    Editor()->SetText("<LAND_GENERATION>\r\nland_percentt 5\r\n");
    WaitForAnalysis();
    const int scriptRows = Rows()->topLevelItemCount();
    ASSERT_GT(scriptRows, 0);
    int activated = 0;
    // A row gives line, column, severity, message and the action that activating it runs.
    Panes()->Problems()->SetRows("Map Preview", {{3, 1, "warning", "A land finds no room", [&] { ++activated; }}});
    ASSERT_EQ(Rows()->topLevelItemCount(), scriptRows + 1);
    EXPECT_EQ(Rows()->topLevelItem(scriptRows)->text(3), "A land finds no room");
    Panes()->Problems()->Activate(scriptRows);
    EXPECT_EQ(activated, 1);

    // New text replaces only the checker's rows; the other source's row stays and is counted as a
    // Map note, apart from the script's counts, until ClearRows removes both.
    Editor()->SetText("<LAND_GENERATION>\r\n");
    WaitForAnalysis();
    EXPECT_EQ(Rows()->topLevelItemCount(), 1) << "the script's rows go; the other source's stay";
    EXPECT_EQ(Panes()->CountsText(), "0 errors, 0 warnings; Map: 1 note") << "counted apart from the script's";
    Panes()->Problems()->ClearRows("Map Preview");
    EXPECT_EQ(Rows()->topLevelItemCount(), 0);
    EXPECT_EQ(Panes()->CountsText(), "0 errors, 0 warnings");
}

TEST_F(DiagnosticsTest, AProblemTwoSourcesReportAboutTheSameBytesIsListedOnceUnderTheScript)
{
    const QByteArray text = "<LAND_GENERATION>\r\ncreate_land { terrain_type GRAS }\r\n";
    Editor()->SetText(text);
    WaitForAnalysis();
    const int scriptRows = Rows()->topLevelItemCount();
    ASSERT_EQ(scriptRows, 1) << "the checker finds the unknown name";
    const auto name = static_cast<std::uint32_t>(text.indexOf("GRAS"));
    // The last two fields are the row's begin and end bytes: the first row covers exactly the
    // bytes of GRAS, which the checker already reports, so it is dropped; the second is on the
    // same line but other bytes, so it stays.
    Panes()->Problems()->SetRows("Map Preview", {
                                                    {2, 29, "warning", "Unknown name 'GRAS'", {}, name, name + 4},
                                                    {2, 1, "warning", "A land finds no room", {}, name - 28, name - 17},
                                                    {1, 1, "note", "No place named", {}, 0, 0},
                                                });
    QStringList listed;
    for (int row = 0; row < Rows()->topLevelItemCount(); ++row)
        listed << Rows()->topLevelItem(row)->text(3);
    ASSERT_EQ(listed.size(), 3) << listed.join(" | ").toStdString();
    EXPECT_FALSE(listed.contains("Unknown name 'GRAS'"));
    EXPECT_TRUE(listed.contains("A land finds no room")) << "other bytes of the same line";
    EXPECT_TRUE(listed.contains("No place named"));
    // The checker finds one error here, so the word is singular, and the two kept rows count as
    // Map notes.
    EXPECT_EQ(Panes()->CountsText(), "1 error, 0 warnings; Map: 2 notes");
    Panes()->Problems()->ClearRows("Map Preview");
}

TEST_F(DiagnosticsTest, TheContextMenuOffersTheFixesAtTheCaret)
{
    Editor()->SetText(kFaulty);
    WaitForAnalysis();
    const qsizetype misspelt = kFaulty.indexOf("land_percentt");
    Editor()->SetSelection(misspelt + 2, misspelt + 2);
    QStringList offered;
    // The timer fires inside the menu's loop, records the items, triggers the first one, which is
    // the fix, and closes the menu.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            offered << action->text();
        menu->actions().front()->trigger();
        menu->close();
    });
    // A keyboard context-menu event opens the menu for the caret position, where the fixes come
    // first and the usual edit items follow.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), Editor()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Editor(), &event);
    ASSERT_GE(offered.size(), 2);
    EXPECT_EQ(offered.front(), "Change to 'land_percent'\tland_percent") << "each fix with the text it writes";
    EXPECT_TRUE(offered.contains("&Undo\tCtrl+Z")) << "the usual items follow";
    QByteArray fixed = kFaulty;
    fixed.replace("land_percentt", "land_percent");
    EXPECT_EQ(Editor()->Bytes(), fixed);
}
