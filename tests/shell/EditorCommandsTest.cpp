/*
 * Tests the Edit and View menus and the editor commands behind them: the Find and Replace box, F3
 * and Shift+F3, the status bar messages of a search, Replace All, Select All, Go to Line, line
 * numbers and the script edition. Entries flattens a menu into text and command id pairs, with a
 * separator as empty text and id 0, so a whole menu compares in one check, and PrintTo lets a
 * failure print each pair. The fixture activates the frame, refreshes command states before each
 * key, finds the box among the frame's direct children and reads the selection as byte positions
 * from Scintilla.
 */
#include "tests/shell/MainFrameFixture.h"

#include "shell/CMapsmithView.h"
#include "shell/EditorPreferences.h"
#include "shell/FindReplaceDialog.h"
#include "shell/GoToLineDialog.h"
#include "shell/LineNumberMargin.h"
#include "shell/ScriptEditor.h"
#include "tests/support/ScriptedModalHost.h"
#include "framework/SettingsStore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <vector>

using Sci = QsciScintillaBase;

namespace {

struct Entry {
    QString text;
    int id;
    // Equal when both the text and the id match.
    bool operator==(const Entry &) const = default;
};
// GoogleTest finds this overload by name and uses it to print an Entry in failure output.
void PrintTo(const Entry &entry, std::ostream *out)
{
    *out << '"' << entry.text.toStdString() << "\" " << entry.id;
}

// An action without a command id gets -1, so it never compares equal to a separator's 0.
std::vector<Entry> Entries(const QMenu *menu)
{
    std::vector<Entry> entries;
    for (QAction *action : menu->actions())
        entries.push_back(action->isSeparator() ? Entry{QString(), 0}
                                                : Entry{action->text(), CommandActions::CommandId(action).value_or(-1)});
    return entries;
}

class EditorCommandsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // Null when the active view is not a script view.
    ScriptEditor *Editor() const
    {
        auto *view = dynamic_cast<CMapsmithView *>(frame->GetActiveView());
        return view ? view->GetEditor() : nullptr;
    }
    FindReplaceDialog *FindBox() const
    {
        // Only direct children of the frame are searched; the result is null while no box exists.
        return frame->findChild<FindReplaceDialog *>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Byte positions in the text, as Scintilla reports them.
    qsizetype SelectionStart() const { return Editor()->SendScintilla(Sci::SCI_GETSELECTIONSTART); }
    qsizetype SelectionEnd() const { return Editor()->SendScintilla(Sci::SCI_GETSELECTIONEND); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Refreshes enabled states, because a disabled action ignores its shortcut.
        frame->OnIdleUpdateCmdUI();
        QTest::keyClick(Editor(), key, modifiers);
    }
};

}  // namespace

TEST_F(EditorCommandsTest, NewItemsComeAfterTheExistingOnesOfTheirMenus)
{
    EXPECT_EQ(Entries(Popup("&Edit")), (std::vector<Entry>{
                                           {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
                                           {"Re&do\tCtrl+Y", ID_EDIT_REDO},
                                           {QString(), 0},
                                           {"Cu&t\tCtrl+X", ID_EDIT_CUT},
                                           {"&Copy\tCtrl+C", ID_EDIT_COPY},
                                           {"&Paste\tCtrl+V", ID_EDIT_PASTE},
                                           {QString(), 0},
                                           {"&Find...\tCtrl+F", ID_EDIT_FIND},
                                           {"&Replace...\tCtrl+H", ID_EDIT_REPLACE},
                                           {"Find &Next\tF3", ID_EDIT_REPEAT},
                                           {"Select &All\tCtrl+A", ID_EDIT_SELECT_ALL},
                                           {"&Go to Line...\tCtrl+G", ID_EDIT_GOTO_LINE},
                                           {QString(), 0},
                                           {"Complete &Word\tCtrl+Space", ID_EDIT_COMPLETE},
                                           {"&Quick Fix...\tCtrl+.", ID_EDIT_QUICK_FIX},
                                           {QString(), 0},
                                           {"F&ormat Script\tCtrl+Shift+I", ID_EDIT_FORMAT_SCRIPT},
                                           {"Format Se&lection", ID_EDIT_FORMAT_SELECTION},
                                           {QString(), 0},
                                           {"Preference&s...", ID_EDIT_PREFERENCES},
                                       }));
    const std::vector<Entry> view = Entries(Popup("&View"));
    // Fifteen items: the first six, the edition submenu at index 6, and eight after it.
    ASSERT_EQ(view.size(), 15u);
    EXPECT_EQ(std::vector<Entry>(view.begin(), view.begin() + 6), (std::vector<Entry>{
                                                                      {"&Toolbar", ID_VIEW_TOOLBAR},
                                                                      {"&Status Bar", ID_VIEW_STATUS_BAR},
                                                                      {QString(), 0},
                                                                      {"&Problems", ID_VIEW_PROBLEMS},
                                                                      {"&Outline", ID_VIEW_OUTLINE},
                                                                      {"&Line Numbers", ID_VIEW_LINE_NUMBERS},
                                                                  }));
    // The map preview's item comes after the editing items, then the window's.
    EXPECT_EQ(std::vector<Entry>(view.begin() + 7, view.end()), (std::vector<Entry>{
                                                                    {"&Map Preview", ID_VIEW_MAP_PREVIEW},
                                                                    {QString(), 0},
                                                                    {"Zoom &In\tCtrl++", ID_VIEW_ZOOM_IN},
                                                                    {"Zoom O&ut\tCtrl+-", ID_VIEW_ZOOM_OUT},
                                                                    {"Reset &Zoom\tCtrl+0", ID_VIEW_ZOOM_RESET},
                                                                    {QString(), 0},
                                                                    {"&Caret Position", ID_VIEW_CARET_POSITION},
                                                                    {"Ta&bbed Windows", ID_VIEW_TABBED_WINDOWS},
                                                                }));
    // Index 6, the one item left out of both range checks, holds the edition submenu.
    const QAction *editionItem = Popup("&View")->actions().at(6);
    ASSERT_NE(editionItem->menu(), nullptr);
    EXPECT_EQ(editionItem->text(), "Script &Edition");
    EXPECT_EQ(Entries(editionItem->menu()), (std::vector<Entry>{
                                                {"&Classic", ID_EDITION_CLASSIC},
                                                {"&Remaster", ID_EDITION_REMASTER},
                                                {"&Patch", ID_EDITION_PATCH},
                                                {"C&urrent", ID_EDITION_CURRENT},
                                            }));
    EXPECT_EQ(Action(ID_EDIT_GOTO_LINE)->statusTip(), "Move to the line with the specified number");
    EXPECT_EQ(Action(ID_EDIT_FIND)->statusTip(), "Find the specified text");
    EXPECT_EQ(Action(ID_EDIT_REPLACE)->toolTip(), "Replace");
}

TEST_F(EditorCommandsTest, FindNextAndPreviousRepeatTheSearchOfTheFindBox)
{
    // Each of the first two lines is 10 bytes with its CR LF, so "land" starts at 0, 10 and 20.
    Editor()->SetText("land one\r\nland two\r\nland three\r\n");
    // The selected "land" is what Ctrl+F puts into the find field.
    Editor()->SetSelection(0, 4);
    Key(Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog *box = FindBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->FindField()->text(), "land") << "the selection is what to find";
    box->FindNext();
    EXPECT_EQ(SelectionStart(), 10);
    // F3 keeps repeating the box's search after the box is closed.
    box->close();

    Key(Qt::Key_F3);
    EXPECT_EQ(SelectionStart(), 20);
    Key(Qt::Key_F3);
    EXPECT_EQ(SelectionStart(), 0) << "wraps around";
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectionStart(), 20) << "backwards, wrapping at the start";
    Key(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectionStart(), 10);

    // The field is changed while the box is closed; F3 must use the new text.
    box->FindField()->setText("absent");
    Key(Qt::Key_F3);
    EXPECT_EQ(box->StatusText(), "Cannot find \"absent\".");
    EXPECT_EQ(frame->GetMessageText(), "Cannot find \"absent\".") << "the box is closed: the status bar says it";
    // A failed search leaves the selection where it was.
    EXPECT_EQ(SelectionStart(), 10);
}

TEST_F(EditorCommandsTest, ASearchThatWrapsOrFindsNothingSaysSoInTheStatusBar)
{
    Editor()->SetText("land one\r\nland two\r\n");
    Editor()->SetSelection(0, 4);
    Key(Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog *box = FindBox();
    ASSERT_NE(box, nullptr);
    box->FindNext();
    EXPECT_EQ(SelectionStart(), 10);
    EXPECT_EQ(frame->GetMessageText(), "For Help, press F1") << "a plain find leaves the idle prompt";
    box->FindNext();
    EXPECT_EQ(SelectionStart(), 0);
    EXPECT_EQ(frame->GetMessageText(), "Passed the end of the script; continued from the beginning.");
    // The Up button turns the search backwards, so from 0 it wraps to the last match.
    box->UpButton()->setChecked(true);
    box->FindNext();
    EXPECT_EQ(SelectionStart(), 10);
    EXPECT_EQ(frame->GetMessageText(), "Passed the beginning of the script; continued from the end.");
    box->FindField()->setText("water");
    box->FindNext();
    EXPECT_EQ(frame->GetMessageText(), "Cannot find \"water\".");
    box->close();
}

TEST_F(EditorCommandsTest, EnterInTheFindBoxFindsTheNextMatchAfterAReplaceAll)
{
    // "land one\r\n" is 10 bytes and "sea two\r\n" 9, so "sea" stands at 10 and 19.
    Editor()->SetText("land one\r\nsea two\r\nsea three\r\n");
    Editor()->SetSelection(0, 0);
    Key(Qt::Key_H, Qt::ControlModifier);
    FindReplaceDialog *box = FindBox();
    ASSERT_NE(box, nullptr);
    box->FindField()->setText("land");
    box->ReplaceField()->setText("lake");
    QPushButton *replaceAll = nullptr;
    // The button is found by its label among the box's children.
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == "Replace &All")
            replaceAll = button;
    }
    ASSERT_NE(replaceAll, nullptr);
    QTest::mouseClick(replaceAll, Qt::LeftButton);
    ASSERT_EQ(Editor()->Bytes(), "lake one\r\nsea two\r\nsea three\r\n");

    // Ctrl+F reuses the same box, now titled Find.
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(box->windowTitle(), "Find");
    box->FindField()->setText("sea");
    QTest::keyClick(box->FindField(), Qt::Key_Return);
    EXPECT_EQ(SelectionStart(), 10);
    EXPECT_EQ(SelectionEnd(), 13);
    QTest::keyClick(box->FindField(), Qt::Key_Return);
    EXPECT_EQ(SelectionStart(), 19) << "Enter again finds the next one";
    EXPECT_EQ(Editor()->Bytes(), "lake one\r\nsea two\r\nsea three\r\n") << "Enter replaces nothing";
    box->close();
}

TEST_F(EditorCommandsTest, ReplaceAllFromTheReplaceBoxReportsTheCountAndUndoesInOneStep)
{
    // Whole word matches both create_land but not the land inside land_percent.
    const QByteArray text = "create_land {\r\n  land_percent 5\r\n}\r\ncreate_land { }\r\n";
    Editor()->SetText(text);
    Key(Qt::Key_H, Qt::ControlModifier);
    FindReplaceDialog *box = FindBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Replace");
    box->FindField()->setText("create_land");
    box->ReplaceField()->setText("create_terrain");
    box->WholeWordBox()->setChecked(true);
    box->ReplaceAll();
    EXPECT_EQ(box->StatusText(), "Replaced 2 occurrences.");
    EXPECT_EQ(Editor()->Bytes(), "create_terrain {\r\n  land_percent 5\r\n}\r\ncreate_terrain { }\r\n");
    // A single Undo restores every replacement.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editor()->Bytes(), text);

    // The text fills the whole limit, so any replacement that adds bytes must be refused as a
    // whole.
    Editor()->SetText(QByteArray(ScriptEditor::kMaxBytes, 'a'));
    box->FindField()->setText("aaaa");
    box->ReplaceField()->setText("aaaaa");
    box->WholeWordBox()->setChecked(false);
    box->ReplaceAll();
    EXPECT_EQ(box->StatusText(), "Nothing was replaced: the script would grow beyond 1,048,575 bytes.");
    EXPECT_EQ(Editor()->Length(), ScriptEditor::kMaxBytes);
}

TEST_F(EditorCommandsTest, SelectAllAndGoToLine)
{
    Editor()->SetText("one\r\ntwo\nthree\rfour");
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(SelectionStart(), 0);
    EXPECT_EQ(SelectionEnd(), Editor()->Length());

    ScriptedModalHost host;
    int offered = 0;
    host.AnswerDialog([&](QDialog &shown) {
        auto &dialog = dynamic_cast<GoToLineDialog &>(shown);
        // The largest line the dialog offers, expected to be the line count.
        offered = dialog.LineField()->maximum();
        dialog.LineField()->setValue(3);
        return IDOK;
    });
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(host.dialogs, std::vector<QString>{"Go to Line"});
    EXPECT_EQ(offered, 4);
    EXPECT_EQ(SelectionStart(), 9);
    EXPECT_EQ(SelectionEnd(), 9);

    // Cancel must discard the value set in the field.
    host.AnswerDialog([](QDialog &shown) {
        dynamic_cast<GoToLineDialog &>(shown).LineField()->setValue(1);
        return IDCANCEL;
    });
    Key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(SelectionStart(), 9) << "Cancel moves nothing";
}

TEST_F(EditorCommandsTest, LineNumbersAndTheEditionAreChoicesKeptInTheSettings)
{
    EditorPreferences &preferences = EditorPreferences::Instance();
    // Width of the line number margin; 0 means the numbers are hidden.
    const auto marginWidth = [&] {
        return Editor()->SendScintilla(Sci::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(LineNumberMargin::kMargin));
    };
    // Two toggles return to the starting value; the extra one makes sure numbers are shown before
    // the checks.
    const bool before = preferences.LineNumbers();
    frame->OnCommand(ID_VIEW_LINE_NUMBERS);
    EXPECT_EQ(preferences.LineNumbers(), !before);
    frame->OnCommand(ID_VIEW_LINE_NUMBERS);
    ASSERT_EQ(preferences.LineNumbers(), before);
    if (!before)
        frame->OnCommand(ID_VIEW_LINE_NUMBERS);
    EXPECT_GT(marginWidth(), 0);
    // The new window becomes the active one, so the width is read from it.
    frame->OnCommand(ID_WINDOW_NEW);
    EXPECT_GT(marginWidth(), 0) << "a further window shows them too";
    frame->OnCommand(ID_VIEW_LINE_NUMBERS);
    EXPECT_EQ(marginWidth(), 0);

    frame->OnCommand(ID_EDITION_PATCH);
    OpenPopup("&View");
    EXPECT_TRUE(Action(ID_EDITION_PATCH)->isChecked());
    EXPECT_FALSE(Action(ID_EDITION_CURRENT)->isChecked());
    EXPECT_FALSE(Action(ID_VIEW_LINE_NUMBERS)->isChecked());

    SettingsStore store;
    EXPECT_EQ(store.GetProfileValue(EditorPreferences::kLineNumbersKey).toInt(), 0);
    EXPECT_EQ(store.GetProfileValue(EditorPreferences::kEditionKey).toString(), "patch");
    // Changed after the store was read, so Load shows that both setters write to the store.
    preferences.SetEdition(rms::Edition::Current);
    preferences.SetLineNumbers(true);
    preferences.Load();
    EXPECT_EQ(preferences.Edition(), rms::Edition::Current);
    EXPECT_TRUE(preferences.LineNumbers());
}
