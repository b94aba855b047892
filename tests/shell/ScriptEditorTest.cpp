/*
 * Exercises ScriptEditor on its own: byte-exact SetText and Bytes round trips, and how keys,
 * Enter, Tab and paste become code-page bytes. It also covers the kMaxBytes limit on each
 * insertion, how undo groups edits, clipboard conversion, windows sharing one text, word wrap and
 * tab stops. The changes spy counts userChanged, raised for typed keys, Undo, Cut and Paste but
 * not for SetText, caret moves or copying.
 */
#include "shell/ScriptEditor.h"
#include "tests/support/ScriptSamples.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using Sci = QsciScintillaBase;

namespace {

class ScriptEditorTest : public ::testing::Test {
protected:
    ScriptEditorTest()
        : changes(&editor, &ScriptEditor::userChanged)
    {
    }

    // Key clicks by key code, for characters QTest can map to keys.
    void Type(const QString &text) { QTest::keyClicks(&editor, text); }
    // Characters beyond Latin-1, as a keyboard layout or input method types them.
    void TypeCharacters(const QString &text)
    {
        for (const QChar character : text) {
            // Key_unknown with the text attached makes the editor insert from the event's text
            // alone; only the press is sent.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(&editor, &press);
        }
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&editor, key, modifiers);
    }
    static void SetClipboard(const QString &text) { QApplication::clipboard()->setText(text); }

    ScriptEditor editor;
    QSignalSpy changes;
};

}  // namespace

TEST_F(ScriptEditorTest, TextComesBackByteForByte)
{
    const std::vector<ScriptSample> cases = RoundTripSamples(ScriptEditor::kMaxBytes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetText(c.bytes);
        EXPECT_EQ(editor.Length(), c.bytes.size());
        EXPECT_EQ(editor.Bytes(), c.bytes);
        EXPECT_EQ(editor.Text(), c.bytes);
        // SetText leaves nothing to undo.
        EXPECT_FALSE(editor.CanUndo());
    }
    EXPECT_EQ(changes.count(), 0) << "setting the text is no user change";
}

TEST_F(ScriptEditorTest, EveryLineEndShowsAsALineBreak)
{
    // CR, LF and CR LF each end a line, giving four lines.
    editor.SetText("one\rtwo\nthree\r\nfour");
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETLINECOUNT), 4);
    EXPECT_EQ(editor.Bytes(), "one\rtwo\nthree\r\nfour") << "nothing converted";
}

TEST_F(ScriptEditorTest, TypingInsertsCodePageBytesAndEnterInsertsCrLf)
{
    editor.SetText("a\nb");
    editor.SetSelection(1, 1);
    // Inserted at offset 1: x, é and € become one byte each and Ж becomes "?", as the expected
    // bytes show; then Enter adds CR LF and Tab adds a tab.
    TypeCharacters(QString::fromUtf8("x\u00e9\u20ac\u0416"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    EXPECT_EQ(editor.Bytes(), QByteArray("ax\xE9\x80?\r\n\t\nb"));
    // Ctrl+A selects all; Ctrl+Z and Alt+X then add and undo nothing.
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier);  // a menu command, not the edit window's key
    Press(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(editor.Bytes(), QByteArray("ax\xE9\x80?\r\n\t\nb"));
    EXPECT_EQ(editor.SelectedBytes(), editor.Bytes());
}

TEST_F(ScriptEditorTest, TypingAtTheLimitAddsNothing)
{
    const QByteArray full = ScriptOfSize(ScriptEditor::kMaxBytes);
    editor.SetText(full);
    // Caret inside the text, so the check is of length, not of appending at the end.
    editor.SetSelection(500, 500);
    Type("x");
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    EXPECT_EQ(editor.Bytes(), full);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(editor.CanUndo());

    // One byte short of the limit: a character fits, a CR LF does not.
    const QByteArray almost = full.left(ScriptEditor::kMaxBytes - 1);
    editor.SetText(almost);
    editor.SetSelection(10, 10);
    // Enter needs 2 bytes and only 1 is free, so it is refused.
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.Bytes(), almost);
    Type("y");
    EXPECT_EQ(editor.Length(), ScriptEditor::kMaxBytes);
    EXPECT_EQ(editor.Bytes().sliced(10, 1), "y");

    // Typing over a selection at the limit replaces it.
    editor.SetSelection(0, 1);
    // One selected byte replaced by one keeps the length at kMaxBytes.
    Type("z");
    EXPECT_EQ(editor.Length(), ScriptEditor::kMaxBytes);
    EXPECT_EQ(editor.Bytes().first(1), "z");
}

TEST_F(ScriptEditorTest, PasteThatWouldPassTheLimitAddsNothing)
{
    SetClipboard("abc");
    // Two bytes free; "abc" needs three.
    const QByteArray text = ScriptOfSize(ScriptEditor::kMaxBytes - 2);
    editor.SetText(text);
    editor.SetSelection(5, 5);
    editor.Paste();
    EXPECT_EQ(editor.Bytes(), text) << "three bytes do not fit in two; none is added";
    EXPECT_EQ(changes.count(), 0);

    editor.SetSelection(5, 6);
    // Replacing one byte frees it: 2 + 1 = 3 bytes of room.
    editor.Paste();  // over one selected byte, three fit
    EXPECT_EQ(editor.Length(), ScriptEditor::kMaxBytes);
    EXPECT_EQ(editor.Bytes().sliced(5, 3), "abc");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ScriptEditorTest, SecondUndoUndoesTheFirst)
{
    editor.SetText("base_terrain GRASS\r\n");
    // Offsets 13 to 18 hold "GRASS".
    editor.SetSelection(13, 18);
    Type("DESERT");
    EXPECT_EQ(editor.Bytes(), "base_terrain DESERT\r\n");

    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "base_terrain GRASS\r\n");
    EXPECT_EQ(editor.SelectedBytes(), "GRASS") << "the restored text is selected";
    // A second Undo takes back the first, so the text alternates.
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "base_terrain DESERT\r\n");
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "base_terrain GRASS\r\n");
    EXPECT_TRUE(editor.CanUndo());
    EXPECT_EQ(changes.count(), 6 + 3) << "every typed key and every Undo is a change";
}

TEST_F(ScriptEditorTest, UndoTakesBackTypingUpToTheLastCaretMove)
{
    editor.SetText("ab");
    editor.SetSelection(1, 1);
    Type("xyz");
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Backspace);
    // Three Backspaces remove "xyz"; the fourth removes the "a" before the caret, leaving "b",
    // then Q is typed.
    Press(Qt::Key_Backspace);  // past where the typing began: takes the "a"
    Type("Q");
    EXPECT_EQ(editor.Bytes(), "Qb");
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "ab") << "typing and Backspace are one change";

    editor.SetSelection(2, 2);
    Type("cd");
    // Left then Right closes the typing group, so the next Undo removes only "e".
    Press(Qt::Key_Left);
    Press(Qt::Key_Right);
    Type("e");
    Press(Qt::Key_Delete);  // nothing after the caret: no change
    EXPECT_EQ(editor.Bytes(), "abcde");
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "abcd") << "the caret move ended the first piece of typing";

    editor.SetSelection(1, 1);
    // Two Deletes at offset 1 remove "b" and "c"; Undo restores both and selects them.
    Press(Qt::Key_Delete);
    Press(Qt::Key_Delete);
    EXPECT_EQ(editor.Bytes(), "ad");
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "abcd");
    EXPECT_EQ(editor.SelectedBytes(), "bc");
}

TEST_F(ScriptEditorTest, CutCopyPasteGoThroughTheClipboardAsWindows1252)
{
    // The explicit length 7 keeps the NUL and the "z" after it.
    editor.SetText(QByteArray("x\x93q\x94\xE9\0z", 7));
    EXPECT_FALSE(editor.HasSelection());
    editor.SetSelection(0, 6);
    ASSERT_TRUE(editor.HasSelection());
    editor.Copy();
    // Bytes 0 to 6 reach the clipboard as the characters the expected string shows, the NUL
    // included.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("x\u201cq\u201d\u00e9") + QChar(0));
    EXPECT_EQ(changes.count(), 0) << "copying changes nothing";

    editor.SetSelection(1, 4);
    editor.Cut();
    EXPECT_EQ(editor.Bytes(), QByteArray("x\xE9\0z", 4));
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("\u201cq\u201d"));
    EXPECT_FALSE(editor.HasSelection());

    // On pasting, € becomes 0x80, Ж becomes "?", and CR LF and the NUL pass through.
    SetClipboard(QString::fromUtf8("\u20ac\u0416\r\n") + QChar(0));
    editor.Paste();
    EXPECT_EQ(editor.Bytes(), QByteArray("x\x80?\r\n\0\xE9\0z", 9));
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), QByteArray("x\xE9\0z", 4)) << "Undo takes the paste back whole";
    // Cut, Paste and Undo make three changes; Copy made none.
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ScriptEditorTest, ClipboardTextEnablesPaste)
{
    QApplication::clipboard()->clear();
    EXPECT_FALSE(ScriptEditor::ClipboardHasText());
    // The clipboard takes ownership of the mime data it is given.
    auto *image = new QMimeData;
    image->setData("image/png", "not text");
    QApplication::clipboard()->setMimeData(image);
    EXPECT_FALSE(ScriptEditor::ClipboardHasText());
    SetClipboard("text");
    EXPECT_TRUE(ScriptEditor::ClipboardHasText());
}

TEST_F(ScriptEditorTest, CaretMovesAndSelectingAreNoChange)
{
    editor.SetText("line one\r\nline two\r\n");
    Press(Qt::Key_Down);
    Press(Qt::Key_End, Qt::ShiftModifier);
    Press(Qt::Key_A, Qt::ControlModifier);
    editor.Copy();
    // Shift+Delete is not bound to Cut in the editor.
    Press(Qt::Key_Delete, Qt::ShiftModifier);  // Cut is a menu command
    EXPECT_EQ(editor.Bytes(), "line one\r\nline two\r\n");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(ScriptEditorTest, WindowsOnOneTextShareItAndItsUndo)
{
    editor.SetText("shared");
    auto second = std::make_unique<ScriptEditor>();
    QSignalSpy secondChanges(second.get(), &ScriptEditor::userChanged);
    // The second editor shows and edits the first one's text and shares its undo.
    second->ShareDocumentOf(editor);
    EXPECT_EQ(second->Bytes(), "shared");

    second->SetSelection(6, 6);
    QTest::keyClicks(second.get(), " text");
    EXPECT_EQ(editor.Bytes(), "shared text");
    // One change per character of " text".
    EXPECT_EQ(secondChanges.count(), 5);
    EXPECT_EQ(changes.count(), 0) << "only the window that was edited reports it";

    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ(second->Bytes(), "shared");
    EXPECT_EQ(changes.count(), 1);

    // Destroying the second editor leaves the shared text and its undo history with the first.
    second.reset();
    EXPECT_EQ(editor.Bytes(), "shared") << "the text outlives the other window";
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "shared text");
}

TEST_F(ScriptEditorTest, ShownWindowWrapsWordsAtItsEdgeWithoutAHorizontalScrollBar)
{
    editor.resize(200, 300);
    editor.SetText("word word word word word word word word word word word word word word\r\n"
                   "averyveryveryveryveryveryveryveryveryveryveryveryverylongword\r\n");
    // Wrapping is switched on only once the window is shown.
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETWRAPMODE), Sci::SC_WRAP_NONE) << "not before it is shown";
    editor.SetSelection(3, 3);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETWRAPMODE), Sci::SC_WRAP_WORD);
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETHSCROLLBAR), 0);
    EXPECT_GT(editor.SendScintilla(Sci::SCI_WRAPCOUNT, 0UL), 1);
    EXPECT_GT(editor.SendScintilla(Sci::SCI_WRAPCOUNT, 1UL), 1) << "a word longer than the width breaks at the edge";
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETCURRENTPOS), 3) << "switching wrapping on moves no caret";
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(changes.count(), 0);

    // A text set into the shown window wraps as well, and leaves no undo.
    Type("x");
    editor.SetText("again a long line of words that is wider than the window and wraps");
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_GETWRAPMODE), Sci::SC_WRAP_WORD);
    EXPECT_GT(editor.SendScintilla(Sci::SCI_WRAPCOUNT, 0UL), 1);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(ScriptEditorTest, TabStopsLieEveryEightAverageCharacterWidths)
{
    editor.SetText("\tx\t\ty");
    const QFontMetricsF metrics(editor.font());
    // Half a space plus a pixel allows for rounding of the stop position.
    const double stop = 8 * metrics.averageCharWidth();
    const double tolerance = metrics.horizontalAdvance(' ') / 2 + 1;
    const auto x = [this](long position) {
        return double(editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, position));
    };
    // Positions: 0 tab, 1 x, 2 tab, 3 tab, 4 y; the first tab reaches one stop.
    EXPECT_NEAR(x(1) - x(0), stop, tolerance);
    // After x, two tabs reach the third stop, so y sits at 3 stops.
    EXPECT_NEAR(x(4) - x(0), 3 * stop, 3 * tolerance);
}
