/*
 * Checks the accessibility interface Qt finds for a ScriptEditor. Text read through it gives one
 * character per stored byte through the ANSI code page. Caret and selection calls act on the
 * editor's own caret and selection. Edits made through it count as user changes and obey
 * kMaxBytes. The fixture loads a sample mixing code-page bytes and CR LF, and spies on
 * userChanged.
 */
#include "framework/AnsiCodePage.h"
#include "shell/ScriptEditor.h"

#include <QAccessible>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class ScriptEditorAccessibleTest : public ::testing::Test {
protected:
    ScriptEditorAccessibleTest()
        : changes(&editor, &ScriptEditor::userChanged)
    {
        // 17 bytes: "caf", 0xE9, space, 0x80, "x", CR LF (9 bytes), then "line two" from offset 9.
        editor.SetText("caf\xE9 \x80x\r\nline two");
    }

    QAccessibleInterface *Accessible() { return QAccessible::queryAccessibleInterface(&editor); }
    QAccessibleTextInterface *Text() { return Accessible()->textInterface(); }

    ScriptEditor editor;
    QSignalSpy changes;
};

}  // namespace

TEST_F(ScriptEditorAccessibleTest, OffersTheTextWithOneCharacterForEachByte)
{
    QAccessibleInterface *accessible = Accessible();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().editable);
    EXPECT_TRUE(accessible->state().multiLine);
    ASSERT_NE(accessible->textInterface(), nullptr);
    ASSERT_NE(accessible->editableTextInterface(), nullptr);

    QAccessibleTextInterface *text = Text();
    EXPECT_EQ(text->characterCount(), editor.Length());
    EXPECT_EQ(text->text(0, text->characterCount()), AnsiToUnicode(editor.Bytes()));
    // Offsets 3 to 6 cover the bytes 0xE9, space and 0x80, one character each.
    EXPECT_EQ(text->text(3, 6), QString::fromUtf8("\u00e9 \u20ac")) << "bytes in the code page";
    // An end of 99 stops at the 17-byte end.
    EXPECT_EQ(text->text(9, 99), "line two") << "offsets past the end stop at the end";
    EXPECT_EQ(accessible->text(QAccessible::Value), AnsiToUnicode(editor.Bytes()));

    text->setCursorPosition(7);
    EXPECT_EQ(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 7);
    EXPECT_EQ(text->cursorPosition(), 7);
    EXPECT_EQ(text->selectionCount(), 0);
    // Bytes 2 to 5 are "f", 0xE9 and space.
    text->setSelection(0, 2, 5);
    EXPECT_EQ(editor.SelectedBytes(), "f\xE9 ");
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(changes.count(), 0) << "moving the caret is no change";
}

TEST_F(ScriptEditorAccessibleTest, EditsThroughItAreTheUsersAndKeepTheSizeLimit)
{
    QAccessibleEditableTextInterface *editable = Accessible()->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // The 4 bytes of "caf\xE9" become the 3 bytes "th\xE9".
    editable->replaceText(0, 4, QString::fromUtf8("th\u00e9"));
    EXPECT_EQ(editor.Bytes(), "th\xE9 \x80x\r\nline two");
    EXPECT_EQ(changes.count(), 1);
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), "caf\xE9 \x80x\r\nline two");

    // Offsets 4 to 7 remove the space, 0x80 and "x".
    editable->deleteText(4, 7);
    EXPECT_EQ(editor.Bytes(), "caf\xE9\r\nline two");
    editable->insertText(0, "> ");
    EXPECT_EQ(editor.Bytes(), "> caf\xE9\r\nline two");

    const QByteArray before = editor.Text();
    // kMaxBytes more bytes on top of existing text exceed the limit, so none is inserted.
    editable->insertText(0, QString(ScriptEditor::kMaxBytes, QLatin1Char('a')));
    EXPECT_EQ(editor.Bytes(), before) << "an insertion beyond the limit is refused whole";
}
