/*
 * Tests the script shell's outline pane, completion list, call tips and hover through a live main
 * frame. Each test drives the active window's editor and waits until its analyzer reports the
 * analysis current. It then compares what the panes show with what the language core (rms::Parser,
 * rms::Outline, rms::Completion) gives for the same text. The fixture helpers look up the editor,
 * its assist, the outline pane and the completion controller again on every call. After a new
 * window or a window switch, they therefore reach the window that is active now.
 */
#include "tests/shell/MainFrameFixture.h"

#include "shell/CMainFrame.h"
#include "shell/CMapsmithView.h"
#include "shell/CompletionController.h"
#include "shell/OutlineModel.h"
#include "shell/OutlinePane.h"
#include "shell/ProblemsPane.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptPanes.h"

#include "language/Completion.h"
#include "language/Outline.h"
#include "tests/support/DeepScripts.h"

#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdlib>

#include <string>
#include <vector>

using Sci = QsciScintillaBase;

namespace {

// Uses CR LF line ends and holds each kind of item the outline tests look for: a #const, a
// #define, two sections, a land in a block, a land under start_random and percent_chance, and a
// land inside if ... endif. Tests take byte offsets into it with indexOf, such as the offset of
// "GRASS", to place the caret.
const QByteArray kScript = "#const MY_LAND 5\r\n"
                           "#define HAS_ISLANDS\r\n"
                           "<PLAYER_SETUP>\r\n"
                           "random_placement\r\n"
                           "<LAND_GENERATION>\r\n"
                           "create_land {\r\n"
                           "  terrain_type WATER\r\n"
                           "  land_percent 20\r\n"
                           "}\r\n"
                           "start_random\r\n"
                           "  percent_chance 50 create_land { terrain_type GRASS }\r\n"
                           "end_random\r\n"
                           "if TINY_MAP create_land { terrain_type DIRT } endif\r\n";

class OutlineAndCompletionTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // The tests type into the editor and click the tree, so the frame must be the active
        // window before they start; otherwise the set-up fails.
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // Resolved from the active view on each call, so after ID_FILE_NEW, ID_WINDOW_NEW or
    // activatePreviousSubWindow it returns the new window's editor.
    ScriptEditor *Editor() const { return dynamic_cast<CMapsmithView *>(frame->GetActiveView())->GetEditor(); }
    ScriptAssist *Assist() const { return ScriptAssist::Of(Editor()); }
    OutlinePane *Outline() const { return dynamic_cast<CMainFrame *>(frame)->GetScriptPanes()->Outline(); }
    CompletionController *Completion() const { return Assist()->Completion(); }
    void WaitForAnalysis() const
    {
        // Waits up to five seconds for the analysis of the current text. The later processEvents
        // lets queued events run, so the panes can take the finished results before the test reads
        // them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Assist()->Analyzer()->IsCurrent(); }, 5000));
        QCoreApplication::processEvents();
    }
    qsizetype Caret() const { return Editor()->SendScintilla(Sci::SCI_GETCURRENTPOS); }
    // Sets the text with the caret where "|" stands.
    void SetTextWithCaret(const QByteArray &marked)
    {
        // For "<LAND_GENERATION>\r\ncre|" the marker is at 22 (17 bytes of header, 2 of CR LF, 3
        // of "cre"). The marker is removed and the caret is set to an empty selection at 22.
        const qsizetype caret = marked.indexOf('|');
        QByteArray text = marked;
        text.remove(caret, 1);
        Editor()->SetText(text);
        Editor()->SetSelection(caret, caret);
    }
};

// The tree as shown, one line per item, indented by depth.
void Flatten(const QAbstractItemModel &model, const QModelIndex &parent, int depth, QStringList &out)
{
    // Pre-order walk of column 0: each item is followed at once by its whole subtree, so the order
    // matches the item Flatten below, and the two lists can be compared line by line.
    for (int i = 0; i < model.rowCount(parent); ++i) {
        const QModelIndex child = model.index(i, 0, parent);
        out << QString(depth * 2, ' ') + child.data().toString();
        Flatten(model, child, depth + 1, out);
    }
}
// Builds the same lines from the core's items, joining label and detail with two spaces only when
// the detail is not empty, as in "create_land  terrain_type WATER".
void Flatten(const std::vector<rms::OutlineItem> &items, int depth, QStringList &out)
{
    for (const rms::OutlineItem &item : items) {
        out << QString(depth * 2, ' ') + QString::fromStdString(item.label)
                   + (item.detail.empty() ? QString() : "  " + QString::fromStdString(item.detail));
        Flatten(item.children, depth + 1, out);
    }
}

}  // namespace

TEST_F(OutlineAndCompletionTest, TheOutlineShowsTheScriptAndFollowsTheCaretBothWays)
{
    EXPECT_TRUE(Outline()->isVisible()) << "shown at first";
    Editor()->SetText(kScript);
    WaitForAnalysis();
    const std::string text = kScript.toStdString();
    // The expected tree comes from the shared core run on the same text, so the pane is checked
    // against it rather than against a hand-written list.
    const rms::SyntaxTree tree = rms::Parser::Parse(text);
    QStringList expected;
    Flatten(rms::Outline::Build(text, tree), 0, expected);
    QStringList shown;
    Flatten(*Outline()->Model(), {}, 0, shown);
    EXPECT_EQ(shown, expected);
    // These checks also fail if both sides came out empty, which the equality above alone would
    // let pass.
    EXPECT_TRUE(shown.join('\n').contains("<LAND_GENERATION>"));
    EXPECT_TRUE(shown.join('\n').contains("WATER")) << "a land shows its terrain";

    // The caret inside the second land selects its item.
    const qsizetype grass = kScript.indexOf("GRASS");
    // The caret goes on the second land's terrain; processEvents lets the pane follow the caret
    // before its current item is read.
    Editor()->SetSelection(grass, grass);
    QCoreApplication::processEvents();
    const QString current = Outline()->Tree()->currentIndex().data().toString();
    EXPECT_TRUE(current.contains("create_land"));
    EXPECT_TRUE(current.contains("GRASS"));

    // Activating the first land's item puts the caret on its command.
    const QModelIndexList water = Outline()->Model()->match(Outline()->Model()->index(0, 0), Qt::DisplayRole,
                                                            "create_land  terrain_type WATER", 1,
                                                            Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one item must match, so the activation below cannot hit a different land.
    ASSERT_EQ(water.size(), 1);
    const QModelIndex firstLand = water.front();
    Outline()->Activate(firstLand);
    // The first "create_land" in kScript is the WATER land, so the caret must land at the start of
    // that command.
    EXPECT_EQ(Caret(), kScript.indexOf("create_land"));

    // It follows edits: a new section shows once the text is analysed.
    Editor()->ReplaceBytes(kScript.size(), kScript.size(), "<OBJECTS_GENERATION>\r\ncreate_object GOLD { }\r\n");
    WaitForAnalysis();
    shown.clear();
    Flatten(*Outline()->Model(), {}, 0, shown);
    EXPECT_TRUE(shown.join('\n').contains("<OBJECTS_GENERATION>"));
    EXPECT_TRUE(shown.join('\n').contains("GOLD"));
}

// The outline is built with the analysis of the window it shows, on the
// worker; it follows the active window, and a hidden pane is neither built
// nor kept.
TEST_F(OutlineAndCompletionTest, TheOutlineFollowsTheActiveWindowAndIsNotBuiltWhileHidden)
{
    // Renders the pane's current model as one string; it is called again after each step, so it
    // always reflects the latest rebuild.
    const auto shown = [this] {
        QStringList lines;
        Flatten(*Outline()->Model(), {}, 0, lines);
        return lines.join('\n');
    };
    ScriptEditor *first = Editor();
    first->SetText(kScript);
    WaitForAnalysis();
    ASSERT_TRUE(shown().contains("<LAND_GENERATION>"));

    Action(ID_FILE_NEW)->trigger();
    ASSERT_NE(Editor(), first);
    Editor()->SetText("<OBJECTS_GENERATION>\r\ncreate_object GOLD { }\r\n");
    WaitForAnalysis();
    EXPECT_TRUE(shown().contains("create_object GOLD")) << shown().toStdString();
    EXPECT_FALSE(shown().contains("<LAND_GENERATION>"));

    // Going back to the first window rebuilds the outline asynchronously, hence the wait for its
    // section to reappear rather than an immediate check.
    frame->MDIClient()->activatePreviousSubWindow();
    ASSERT_EQ(Editor(), first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().contains("<LAND_GENERATION>"); }, 5000)) << shown().toStdString();
    EXPECT_FALSE(shown().contains("GOLD"));

    Outline()->hide();
    // Hiding the pane empties its model at once, before any new analysis.
    EXPECT_EQ(Outline()->Model()->rowCount(), 0) << "a hidden outline is let go";
    // An insert at offset 0 makes the analyzer run again while the pane is hidden.
    first->ReplaceBytes(0, 0, "<PLAYER_SETUP>\r\n");
    WaitForAnalysis();
    EXPECT_EQ(Outline()->Model()->rowCount(), 0);
    // TakeOutline gives nothing here because the analysis made no outline for a hidden pane.
    // Showing the pane again must then lead to a new build that contains the inserted section.
    EXPECT_FALSE(Assist()->Analyzer()->TakeOutline()) << "and not built";
    Outline()->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown().contains("<PLAYER_SETUP>"); }, 5000)) << shown().toStdString();
}

// A mebibyte of nothing but nesting, of every kind, is analysed and shown
// down to the outline's deepest level, and the editor goes on working.
TEST_F(OutlineAndCompletionTest, AMebibyteOfNestingIsShownDownToTheOutlinesDeepestLevel)
{
    for (const DeepScript &deep : DeepScripts()) {
        SCOPED_TRACE(deep.name);
        // Each deep script is very large and nests a single construct, named by deep.name, as far
        // as it goes.
        Editor()->SetText(QByteArray::fromStdString(deep.text));
        // A mebibyte takes a while on a loaded machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Assist()->Analyzer()->IsCurrent(); }, 60000));
        QCoreApplication::processEvents();
        const QAbstractItemModel &model = *Outline()->Model();
        std::size_t deepest = 0;
        // An explicit stack avoids recursing as deep as the tree. The invisible root is level 0,
        // so a top-level section counts as level 1 and deepest is the number of levels shown.
        std::vector<std::pair<QModelIndex, std::size_t>> stack{{QModelIndex(), 0}};
        while (!stack.empty()) {
            const auto [parent, level] = stack.back();
            stack.pop_back();
            deepest = std::max(deepest, level);
            for (int row = 0; row < model.rowCount(parent); ++row)
                stack.emplace_back(model.index(row, 0, parent), level + 1);
        }
        // The outline may never show more than kDeepestLevels levels, however deep the script
        // nests.
        EXPECT_LE(deepest, rms::Outline::kDeepestLevels);
        if (std::string_view(deep.name) == "if") {
            // For the "if" script the outline must reach within two levels of the limit, so deep
            // nesting is not cut off early.
            EXPECT_GE(deepest, rms::Outline::kDeepestLevels - 2);
        }
        // Expanding, scrolling and grabbing forces the deep tree to be laid out and painted; the
        // grab must not come back empty.
        Outline()->Tree()->expandAll();
        Outline()->Tree()->scrollToBottom();
        EXPECT_FALSE(frame->grab().isNull());
    }
    // After the deep scripts, an ordinary script must still be analysed and shown, so the editor
    // and analyzer have not stalled.
    Editor()->SetText(kScript);
    WaitForAnalysis();
    QStringList shown;
    Flatten(*Outline()->Model(), {}, 0, shown);
    EXPECT_TRUE(shown.join('\n').contains("<LAND_GENERATION>"));
}

TEST_F(OutlineAndCompletionTest, ANewWindowOfAScriptShowsItsOutlineProblemsAndCountsAtOnce)
{
    ScriptPanes *panes = dynamic_cast<CMainFrame *>(frame)->GetScriptPanes();
    QByteArray faulty = kScript;
    // The misspelled attribute makes sure the problems list has at least one row to compare.
    faulty.replace("land_percent 20", "land_percentt 20");
    Editor()->SetText(faulty);
    WaitForAnalysis();
    ScriptEditor *first = Editor();
    const int rows = panes->Problems()->List()->topLevelItemCount();
    const QString counts = panes->CountsText();
    const int sections = Outline()->Model()->rowCount();
    ASSERT_GT(rows, 0);
    ASSERT_GT(sections, 0);

    // The new window shows the same document. The checks below need its panes to match the first
    // window's counts without any edit or window switch to start them off.
    ASSERT_TRUE(frame->OnCommand(ID_WINDOW_NEW));
    ASSERT_NE(Editor(), first);
    // No edit and no switching of windows: the new window's own analysis.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Assist()->Analyzer()->IsCurrent(); }, 5000));
    // The outline fills in asynchronously, so the test waits for the section count rather than
    // reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Outline()->Model()->rowCount() == sections; }, 5000));
    EXPECT_EQ(panes->Problems()->List()->topLevelItemCount(), rows);
    EXPECT_EQ(panes->CountsText(), counts);
}

TEST_F(OutlineAndCompletionTest, AClickOnAnOutlineItemPutsItsLineInTheMiddleOfTheView)
{
    // A long script: the land sits far below the first screen.
    QByteArray text = "<LAND_GENERATION>\r\n";
    for (int i = 0; i < 300; ++i)
        text += "/* filler */\r\n";
    // The land's byte offset is where the caret must go, since the land is the first text on its
    // line.
    const qsizetype land = text.size();
    text += "create_land { terrain_type WATER }\r\n";
    for (int i = 0; i < 300; ++i)
        text += "/* filler */\r\n";
    Editor()->SetText(text);
    // A fixed 600 by 400 view shows only a part of the 602 lines, so centring can be measured.
    Editor()->resize(600, 400);
    WaitForAnalysis();
    const QModelIndexList found = Outline()->Model()->match(Outline()->Model()->index(0, 0), Qt::DisplayRole,
                                                            "create_land  terrain_type WATER", 1,
                                                            Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    // The item is scrolled into view first, so its rectangle is inside the viewport and the click
    // lands on it.
    Outline()->Tree()->scrollTo(found.front());
    const QRect item = Outline()->Tree()->visualRect(found.front());
    QTest::mouseClick(Outline()->Tree()->viewport(), Qt::LeftButton, {}, item.center());

    EXPECT_EQ(Caret(), land) << "one click moves the caret";
    const long line = Editor()->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(land));
    const long first = Editor()->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long onScreen = Editor()->SendScintilla(Sci::SCI_LINESONSCREEN);
    ASSERT_GT(onScreen, 4);
    EXPECT_LE(std::abs(line - (first + onScreen / 2)), 1) << "line " << line << ", view from " << first << " showing "
                                                          << onScreen;
}

TEST_F(OutlineAndCompletionTest, CompletionListsWhatFitsInEachContext)
{
    struct Case {
        const char *name;
        // The "|" is removed before the text is set, and its place becomes the caret.
        QByteArray script;  // "|" marks the caret
        std::vector<QString> included;
        std::vector<QString> excluded;
    };
    const std::vector<Case> cases{
        {"a statement in a section", "<LAND_GENERATION>\r\ncre|", {"create_land"}, {"create_object", "terrain_type"}},
        {"directives at a statement start", "<LAND_GENERATION>\r\n#c|", {"#const"}, {}},
        {"attributes of the block's command", "<LAND_GENERATION>\r\ncreate_land {\r\n  ter|\r\n}", {"terrain_type"}, {"create_land"}},
        {"constants of the argument's kind", "<LAND_GENERATION>\r\ncreate_land { terrain_type GR| }", {"GRASS"}, {"GOLD"}},
        {"the script's own constants in an argument",
         "#const MY_TERRAIN 1\r\n<LAND_GENERATION>\r\ncreate_land { terrain_type MY_| }",
         {"MY_TERRAIN"},
         {}},
        {"labels and own #defines after if", "#define TINY_ISLANDS\r\nif TINY|", {"TINY_MAP", "TINY_ISLANDS"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetTextWithCaret(c.script);
        // ShowList opens the list at the caret on demand; it must succeed for every case.
        ASSERT_TRUE(Completion()->ShowList());
        EXPECT_TRUE(Completion()->IsListShown());
        const QStringList listed = Completion()->ListedNames();
        for (const QString &name : c.included)
            EXPECT_TRUE(listed.contains(name)) << name.toStdString() << " in " << listed.join(' ').toStdString();
        for (const QString &name : c.excluded)
            EXPECT_FALSE(listed.contains(name)) << name.toStdString();

        // The same list as the shared completion core gives.
        const std::string text = Editor()->Text().toStdString();
        // The core is asked at the same caret, on the editor's own text after the marker has been
        // removed.
        const rms::CompletionResult core = rms::Completion::At(
            text, rms::Parser::Parse(text), static_cast<std::uint32_t>(Caret()), rms::Edition::Current);
        QStringList fromCore;
        for (const rms::CompletionItem &item : core.items)
            if (item.label != core.prefix)
                fromCore << QString::fromStdString(item.label);
        EXPECT_EQ(listed, fromCore);
        // The list is closed so that the next case starts without it.
        Editor()->SendScintilla(Sci::SCI_AUTOCCANCEL);
    }
}

TEST_F(OutlineAndCompletionTest, TypingThreeCharactersListsNamesAndEnterTakesOneAsOneUndoStep)
{
    Editor()->SetText("<LAND_GENERATION>\r\n");
    // Offset 19 is the end of "<LAND_GENERATION>\r\n", the start of an empty statement line.
    Editor()->SetSelection(19, 19);
    QTest::keyClicks(Editor(), "cr");
    EXPECT_FALSE(Completion()->IsListShown()) << "two characters are not enough";
    // The third typed character opens the list.
    QTest::keyClicks(Editor(), "e");
    ASSERT_TRUE(Completion()->IsListShown());
    // The longer prefix "create_l" narrows the list to a single name.
    QTest::keyClicks(Editor(), "ate_l");
    ASSERT_TRUE(Completion()->IsListShown());
    EXPECT_EQ(Completion()->ListedNames(), QStringList{"create_land"});
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_FALSE(Completion()->IsListShown());
    EXPECT_EQ(Editor()->Bytes(), QByteArray("<LAND_GENERATION>\r\ncreate_land"));
    EXPECT_EQ(Caret(), Editor()->Length());
    // One undo takes back the whole accepted name and leaves the typed "create_l", so accepting is
    // a single undo step.
    frame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Editor()->Bytes(), QByteArray("<LAND_GENERATION>\r\ncreate_l"));

    Editor()->SetSelection(Editor()->Length(), Editor()->Length());
    QTest::keyClicks(Editor(), "a");
    ASSERT_TRUE(Completion()->IsListShown());
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Completion()->IsListShown());
    // With the list closed by Escape, Return goes to the editor and inserts a CR LF line end.
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(Editor()->Bytes(), QByteArray("<LAND_GENERATION>\r\ncreate_la\r\n")) << "Enter types CR LF again";
}

TEST_F(OutlineAndCompletionTest, CallTipsAndHoverShowArgumentsAndSummaries)
{
    Editor()->SetText("<LAND_GENERATION>\r\ncreate_land {\r\n  \r\n}\r\n");
    // Offset 35 lies in the block's indented empty line: 19 bytes of header, 15 for "create_land
    // {\r\n", then one of the two spaces.
    Editor()->SetSelection(35, 35);
    QTest::keyClicks(Editor(), "land_percent ");
    // Typing an attribute name and a space brings up its call tip, starting with the name and
    // including its summary.
    EXPECT_TRUE(Completion()->CallTipText().startsWith("land_percent")) << Completion()->CallTipText().toStdString();
    EXPECT_TRUE(Completion()->CallTipText().contains("Size as percent of the map"));
    EXPECT_TRUE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_FALSE(Editor()->SendScintilla(Sci::SCI_CALLTIPACTIVE));

    WaitForAnalysis();
    // Two bytes into the word "create_land", so the hover is for that command.
    const QString hover = Assist()->HoverText(Editor()->Bytes().indexOf("create_land") + 2);
    EXPECT_TRUE(hover.contains("create_land")) << hover.toStdString();
    EXPECT_TRUE(hover.contains("Creates one land")) << hover.toStdString();
    EXPECT_TRUE(hover.contains("classic")) << hover.toStdString();
}

TEST_F(OutlineAndCompletionTest, CompletionInALongScriptKnowsItsSectionAndOwnNamesFarAbove)
{
    // The #const and the objects section sit above the land section, so completion must find the
    // nearest section header and the script's own constant far back.
    QByteArray script = "#const FAR_TERRAIN 2\r\n<OBJECTS_GENERATION>\r\n<LAND_GENERATION>\r\n";
    // A thousand lands put both of them many lines above the caret.
    for (int i = 0; i < 1000; ++i)
        script += "create_land { terrain_type GRASS land_percent 1 }\r\n";
    Editor()->SetText(script + "create_land { terrain_type FAR_ }\r\ncrea");
    WaitForAnalysis();
    // Four bytes past the start of "FAR_ }" is just after "FAR_", inside the argument.
    const qsizetype argument = Editor()->Bytes().indexOf("FAR_ }") + 4;
    Editor()->SetSelection(argument, argument);
    ASSERT_TRUE(Completion()->ShowList());
    EXPECT_EQ(Completion()->ListedNames(), QStringList{"FAR_TERRAIN"});
    Editor()->SendScintilla(Sci::SCI_AUTOCCANCEL);

    // The end of the text is just after the trailing "crea", a statement in the land section.
    Editor()->SetSelection(Editor()->Length(), Editor()->Length());
    ASSERT_TRUE(Completion()->ShowList());
    EXPECT_TRUE(Completion()->ListedNames().contains("create_land")) << "the land section's commands";
    EXPECT_FALSE(Completion()->ListedNames().contains("create_object"));
}
