/*
 * Gives assistive technology a text and editable-text view of a ScriptEditor whose offsets are the
 * editing component's byte positions, passed to and from its messages unchanged. Install registers
 * a factory that builds this interface for ScriptEditor objects, and Follow, called once per
 * window, turns the component's modification and update notifications into Qt accessibility
 * events. Reads go to the component's messages or to Bytes and Length, converted through
 * AnsiToUnicode. Writes go through ScriptEditor's SetSelection and ReplaceBytes, so they count as
 * the user's edits. Offsets from outside are clamped to [0, characterCount()] before use.
 */
#include "shell/ScriptEditorAccessible.h"

#include "framework/AnsiCodePage.h"
#include "shell/ScriptEditor.h"

#include <QAccessibleEvent>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using Sci = QsciScintillaBase;

namespace {

// Wraps SendScintilla for a const editor, so callers can pass signed offsets and counts; wParam is
// passed on as unsigned long.
long Send(const ScriptEditor *editor, unsigned int message, long wParam = 0, long lParam = 0)
{
    return editor->SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

// Qt asks this factory for objects that need an interface; it returns null for every class name
// but ScriptEditor's, so other widgets get their interfaces elsewhere.
QAccessibleInterface *Create(const QString &className, QObject *object)
{
    if (className != QLatin1String(ScriptEditor::staticMetaObject.className()))
        return nullptr;
    return new ScriptEditorAccessible(static_cast<ScriptEditor *>(object));
}

}  // namespace

ScriptEditorAccessible::ScriptEditorAccessible(ScriptEditor *editor)
    : QAccessibleWidget(editor, QAccessible::EditableText)
{
}

void ScriptEditorAccessible::Install()
{
    // Asked before the component's own interface, which is for its base class.
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(Create); });
}

void ScriptEditorAccessible::Follow(ScriptEditor *editor)
{
    // The window hears of a change before it is made: insertions are told
    // once they are in, when the window next updates.
    struct Insertion {
        int position;
        QString text;
    };
    // One queue shared by both handlers below: the modification handler fills it and the update
    // handler empties it, so it lives as long as either connection.
    auto inserted = std::make_shared<std::vector<Insertion>>();
    QObject::connect(editor, &Sci::SCN_MODIFIED, editor,
                     [editor, inserted](int position, int type, const char *bytes, int length, int, int, int, int, int, int) {
                         if (!QAccessible::isActive())
                             return;
                         // Before an insertion, the new bytes come with the notification, so their
                         // text is kept with its position; a null bytes pointer gives an empty
                         // string.
                         if (type & Sci::SC_MOD_BEFOREINSERT) {
                             inserted->push_back({position, AnsiToUnicode(QByteArrayView(bytes, bytes ? length : 0))});
                         } else if (type & Sci::SC_MOD_BEFOREDELETE) {
                             // Before a deletion, the bytes are still in the text, so they are
                             // read straight from it and the removal is reported at once.
                             const auto *removed = reinterpret_cast<const char *>(
                                 Send(editor, Sci::SCI_GETRANGEPOINTER, position, length));
                             QAccessibleTextRemoveEvent event(
                                 editor, position, AnsiToUnicode(QByteArrayView(removed, removed ? length : 0)));
                             QAccessible::updateAccessibility(&event);
                         }
                     });
    QObject::connect(editor, &Sci::SCN_UPDATEUI, editor, [editor, inserted](int updated) {
        // The queue is emptied even when no one listens, so insertions made while assistive
        // technology was inactive are never reported later.
        const std::vector<Insertion> done = std::exchange(*inserted, {});
        if (!QAccessible::isActive())
            return;
        // Insertions are reported in the order they were made, each at the position it had then.
        for (const Insertion &insertion : done) {
            QAccessibleTextInsertEvent event(editor, insertion.position, insertion.text);
            QAccessible::updateAccessibility(&event);
        }
        // Caret and selection are reported only when the update flags a selection change.
        if (!(updated & Sci::SC_UPDATE_SELECTION))
            return;
        QAccessibleTextCursorEvent cursor(editor, static_cast<int>(Send(editor, Sci::SCI_GETCURRENTPOS)));
        QAccessible::updateAccessibility(&cursor);
        QAccessibleTextSelectionEvent selection(editor, static_cast<int>(Send(editor, Sci::SCI_GETSELECTIONSTART)),
                                                static_cast<int>(Send(editor, Sci::SCI_GETSELECTIONEND)));
        QAccessible::updateAccessibility(&selection);
    });
}

ScriptEditor *ScriptEditorAccessible::Editor() const
{
    return static_cast<ScriptEditor *>(widget());
}

int ScriptEditorAccessible::Clamped(int offset) const
{
    // For example, on a 100-byte text -5 becomes 0 and 120 becomes 100, while 100 itself stays as
    // the position after the last byte.
    return std::clamp(offset, 0, characterCount());
}

void *ScriptEditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Hands out this object for the text and editable-text interfaces, which is what makes the
    // overrides below reachable.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ScriptEditorAccessible::text(QAccessible::Text type) const
{
    // The value is the whole text, converted in one piece.
    if (type == QAccessible::Value)
        return AnsiToUnicode(Editor()->Bytes());
    return QAccessibleWidget::text(type);
}

QAccessible::State ScriptEditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

void ScriptEditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only one selection, index 0, exists; any other index, or no selection at all, leaves both
    // offsets at 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = static_cast<int>(Send(Editor(), Sci::SCI_GETSELECTIONSTART));
    *endOffset = static_cast<int>(Send(Editor(), Sci::SCI_GETSELECTIONEND));
}

int ScriptEditorAccessible::selectionCount() const
{
    return Editor()->HasSelection() ? 1 : 0;
}

void ScriptEditorAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection, adding one replaces whatever was selected.
    setSelection(0, startOffset, endOffset);
}

void ScriptEditorAccessible::removeSelection(int selectionIndex)
{
    // Removing the selection collapses it onto the caret, which stays where it was.
    if (selectionIndex == 0)
        setCursorPosition(cursorPosition());
}

void ScriptEditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The start becomes the anchor and the end becomes the caret, so a reversed range keeps its
    // direction.
    if (selectionIndex == 0)
        Editor()->SetSelection(Clamped(startOffset), Clamped(endOffset));
}

int ScriptEditorAccessible::cursorPosition() const
{
    return static_cast<int>(Send(Editor(), Sci::SCI_GETCURRENTPOS));
}

void ScriptEditorAccessible::setCursorPosition(int position)
{
    Editor()->SetSelection(Clamped(position), Clamped(position));
}

QString ScriptEditorAccessible::text(int startOffset, int endOffset) const
{
    const int begin = Clamped(startOffset);
    // An end before the start gives an empty string: start 5 and end 2 on a 10-byte text give
    // begin 5 and end 5.
    const int end = std::max(begin, Clamped(endOffset));
    return AnsiToUnicode(Editor()->Bytes().sliced(begin, end - begin));
}

int ScriptEditorAccessible::characterCount() const
{
    return static_cast<int>(Editor()->Length());
}

QRect ScriptEditorAccessible::characterRect(int offset) const
{
    // Only real characters have a rectangle; the offset equal to the length, after the last byte,
    // gets an empty one.
    if (offset < 0 || offset >= characterCount())
        return {};
    const ScriptEditor *editor = Editor();
    const int x = static_cast<int>(Send(editor, Sci::SCI_POINTXFROMPOSITION, 0, offset));
    const int y = static_cast<int>(Send(editor, Sci::SCI_POINTYFROMPOSITION, 0, offset));
    const int nextX = static_cast<int>(Send(editor, Sci::SCI_POINTXFROMPOSITION, 0, offset + 1));
    // The height is that of the document line holding the offset.
    const int height = static_cast<int>(Send(editor, Sci::SCI_TEXTHEIGHT, Send(editor, Sci::SCI_LINEFROMPOSITION, offset)));
    // A character that ends its display line has its next one on the line below.
    const int width = nextX > x ? nextX - x : 1;
    // The component's coordinates are relative to its viewport, so the rectangle is mapped from
    // there to the screen.
    return QRect(editor->viewport()->mapToGlobal(QPoint(x, y)), QSize(width, height));
}

int ScriptEditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint at = Editor()->viewport()->mapFromGlobal(point);
    // The component answers -1 when the point is not close to any character.
    return static_cast<int>(Send(Editor(), Sci::SCI_CHARPOSITIONFROMPOINTCLOSE, at.x(), at.y()));
}

void ScriptEditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The range scroll takes the secondary position first and the primary second, so the start is
    // made visible first and the end too if it fits.
    Send(Editor(), Sci::SCI_SCROLLRANGE, Clamped(endIndex), Clamped(startIndex));
}

QString ScriptEditorAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    // One font throughout: no attributes that vary along the text.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ScriptEditorAccessible::deleteText(int startOffset, int endOffset)
{
    // Deletion and insertion are replacements with empty text or an empty range, so all three
    // share the clamping and the size limit.
    replaceText(startOffset, endOffset, QString());
}

void ScriptEditorAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void ScriptEditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    const int begin = Clamped(startOffset);
    const int end = std::max(begin, Clamped(endOffset));
    // Clamped as in text(int, int). ReplaceBytes leaves the text unchanged when the result would
    // exceed MaxBytes, and that refusal is not passed on to the caller.
    Editor()->ReplaceBytes(begin, end, UnicodeToAnsi(text));
}
