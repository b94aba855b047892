#pragma once

#include "shell/EditorOptions.h"
#include "shell/HighByteGlyphs.h"

#include <Qsci/qsciscintillabase.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QSize>

#include <memory>

// The edit window of a script: its text is raw 8-bit bytes, exactly as in the
// file. Nothing is decoded or converted: CR LF, lone LF and lone CR all show
// as line breaks and stay as they are; typed Enter inserts CR LF; bytes above
// 127 show as the characters of one 8-bit code page (HighByteGlyphs draws
// those of 0x80 to 0x9F) and go to and come from the clipboard in it; each
// byte is one character for the caret and the selection. The selection
// takes the palette's highlight colours.
//
// The editing options choose the rest; by default Enter types CR LF, lines
// wrap at the window's edge between words, with no horizontal scroll bar,
// tab stops lie every 8 average character widths (rounded to whole space
// widths), and there is one level of undo, a second Undo undoing the first.
// Typing and pasting never make the text longer than the largest script
// (MaxBytes): an insertion that would is refused whole, and the text stays
// as it was. Every change the user makes, Undo and Redo included, emits
// userChanged; setting the text does not. Zoom is the window's own.
class ScriptEditor : public QsciScintillaBase {
    Q_OBJECT

public:
    static constexpr qsizetype kMaxBytes = EditorOptions::kClassicMaxBytes;
    // The zoom steps the component allows, in points added to the font.
    static constexpr int kSmallestZoom = -10;
    static constexpr int kLargestZoom = 20;
    // Bytes a new text can grow by before its storage must be enlarged.
    static constexpr qsizetype kTypingRoom = 64 * 1024;

    explicit ScriptEditor(QWidget *parent = nullptr);

    // The room a script window needs to show so many columns and lines of
    // text in the font it takes, with its margins at their widest usual
    // (line numbers of five digits, problem marks) and its scroll bar.
    static QSize RoomFor(int columns, int lines);

    // Follows the editing options (all but those of the script windows'
    // frames: line numbers, edition, caret pane, tabs).
    void ApplyOptions(const EditorOptions &options);
    qsizetype MaxBytes() const { return m_maxBytes; }

    // Replaces the whole text, with nothing to undo. Wrapping is switched on
    // only after the text is in and the window is shown, so that a long text
    // wraps the visible lines first and the rest when idle.
    void SetText(QByteArrayView bytes);
    // The text, valid until the next change; no copy is made.
    QByteArrayView Bytes() const;
    QByteArray Text() const { return Bytes().toByteArray(); }
    qsizetype Length() const;

    QByteArray SelectedBytes() const;
    void SetSelection(qsizetype anchor, qsizetype caret);
    // Puts the caret at the byte and its line in the middle of the view, as
    // a jump to a place from a list does: the place has context on both
    // sides instead of sitting at an edge.
    void GoToCentred(qsizetype position);

    // Shows and edits the same text as other, with the same undo: every window
    // of one script shows one text. The text lives while any window shows it.
    void ShareDocumentOf(ScriptEditor &other);

    // The edit commands and the states that enable them.
    bool CanUndo() const;
    bool CanRedo() const;
    bool HasSelection() const;
    static bool ClipboardHasText();
    void Undo();
    void Redo();
    void Cut();
    void Copy() const;
    void Paste();
    void Clear();
    // Puts bytes in the place of [begin, end) as one user change that one
    // Undo takes back; refused (false) when the text would grow beyond
    // MaxBytes.
    bool ReplaceBytes(qsizetype begin, qsizetype end, QByteArrayView bytes);

    // The window's zoom, in points added to its font; Ctrl with the mouse
    // wheel zooms too.
    int Zoom() const;
    void SetZoom(int zoom);

    // The caret's line and column, both from 1; the column counts bytes.
    QPoint CaretLineColumn() const;

    // The ground and text colours of selected text.
    QColor SelectionBack() const { return m_selectionBack; }
    QColor SelectionFore() const { return m_selectionFore; }

signals:
    void userChanged();
    // The user asks for the context menu (right button or menu key) at the
    // place on the screen; the window's view shows it, made of its commands.
    void contextMenuRequested(const QPoint &globalPos);

protected:
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;

    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Shared;
    class UserEdit;

    long Call(unsigned int message, qsizetype wParam = 0, qsizetype lParam = 0) const;

    void ConfigureView();
    void ConfigureKeys();
    void ApplyFont();
    void ApplyWrap();
    // What Enter types here now.
    QByteArray LineEnd() const;
    // Undo or Redo: reverses the change, as one user edit, and selects what
    // it put back.
    void Reverse(const UndoHistory::Change &change);
    void ApplySelectionColours();
    void OnModified(int position, int modificationType, int length);
    // Puts bytes in the place of the selection, unless the text would grow
    // beyond MaxBytes; returns whether it did.
    bool ReplaceSelection(QByteArrayView bytes);
    void ReplaceRange(qsizetype start, qsizetype end, QByteArrayView bytes);
    void PasteFrom(const QMimeData *source);

    std::shared_ptr<Shared> m_shared;
    HighByteGlyphs m_glyphs{*this};
    QColor m_selectionBack;
    QColor m_selectionFore;
    qsizetype m_maxBytes = kMaxBytes;
    EnterLineEnd m_enterLineEnd = EnterLineEnd::CrLf;
    int m_tabWidth = 8;
    QString m_fontFamily;
    int m_fontPoints = 0;
    bool m_wordWrap = true;
    int m_userEditDepth = 0;
    bool m_changedInUserEdit = false;
};
