#pragma once

#include <QAccessibleWidget>

class ScriptEditor;

// What assistive technology sees of a script's edit window: its text in the
// program's code page, where every byte is one character, so offsets are byte
// positions and cost nothing to work out. (The editing component's own
// interface counts the characters from the start of the text on every
// keystroke and caret move, which makes typing at the end of a large script
// slow, screen reader or not.) Edits made through it are the user's: they
// keep the size limit and can be undone.
class ScriptEditorAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit ScriptEditorAccessible(ScriptEditor *editor);

    // Makes every script edit window use this interface and report its
    // changes to assistive technology; safe to call more than once.
    static void Install();
    // Reports the window's changes of text, caret and selection while
    // assistive technology listens.
    static void Follow(ScriptEditor *editor);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    ScriptEditor *Editor() const;
    int Clamped(int offset) const;
};
