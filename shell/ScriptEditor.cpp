#include "shell/ScriptEditor.h"

#include "framework/AnsiCodePage.h"
#include "shell/ScriptEditorAccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using Sci = QsciScintillaBase;

// What every window on one text shares: its undo, and whether one of them is
// in the middle of a user's edit (the others then ignore the change).
struct ScriptEditor::Shared {
    UndoHistory undo;
    int editsUnderway = 0;
};

// Brackets one user action (a key, a mouse action, a command). Changes of the
// text inside it are the user's: they go to the undo, and the outermost
// bracket emits userChanged once if anything changed.
class ScriptEditor::UserEdit {
public:
    explicit UserEdit(ScriptEditor &editor)
        : m_editor(editor)
        , m_shared(editor.m_shared)
    {
        if (m_editor.m_userEditDepth++ == 0)
            m_editor.m_changedInUserEdit = false;
        ++m_shared->editsUnderway;
    }
    ~UserEdit()
    {
        --m_shared->editsUnderway;
        if (--m_editor.m_userEditDepth == 0 && m_editor.m_changedInUserEdit)
            emit m_editor.userChanged();
    }
    UserEdit(const UserEdit &) = delete;
    UserEdit &operator=(const UserEdit &) = delete;

    bool Changed() const { return m_editor.m_changedInUserEdit; }

private:
    ScriptEditor &m_editor;
    std::shared_ptr<Shared> m_shared;  // kept even if the editor switches documents meanwhile
};

namespace {

struct KeyCommand {
    int key;
    int modifiers;
    int command;
};

// The keys the edit window handles itself: moving, selecting and deleting.
// Everything else is either typed text, or a command of the window's menus
// (Undo, Cut, Copy, Paste and their keys), so that each goes through one place.
constexpr KeyCommand kKeyCommands[] = {
    {Sci::SCK_DOWN, 0, Sci::SCI_LINEDOWN},
    {Sci::SCK_DOWN, Sci::SCMOD_SHIFT, Sci::SCI_LINEDOWNEXTEND},
    {Sci::SCK_DOWN, Sci::SCMOD_CTRL, Sci::SCI_LINESCROLLDOWN},
    {Sci::SCK_UP, 0, Sci::SCI_LINEUP},
    {Sci::SCK_UP, Sci::SCMOD_SHIFT, Sci::SCI_LINEUPEXTEND},
    {Sci::SCK_UP, Sci::SCMOD_CTRL, Sci::SCI_LINESCROLLUP},
    {Sci::SCK_LEFT, 0, Sci::SCI_CHARLEFT},
    {Sci::SCK_LEFT, Sci::SCMOD_SHIFT, Sci::SCI_CHARLEFTEXTEND},
    {Sci::SCK_LEFT, Sci::SCMOD_CTRL, Sci::SCI_WORDLEFT},
    {Sci::SCK_LEFT, Sci::SCMOD_CTRL | Sci::SCMOD_SHIFT, Sci::SCI_WORDLEFTEXTEND},
    {Sci::SCK_RIGHT, 0, Sci::SCI_CHARRIGHT},
    {Sci::SCK_RIGHT, Sci::SCMOD_SHIFT, Sci::SCI_CHARRIGHTEXTEND},
    {Sci::SCK_RIGHT, Sci::SCMOD_CTRL, Sci::SCI_WORDRIGHT},
    {Sci::SCK_RIGHT, Sci::SCMOD_CTRL | Sci::SCMOD_SHIFT, Sci::SCI_WORDRIGHTEXTEND},
    {Sci::SCK_HOME, 0, Sci::SCI_HOMEWRAP},
    {Sci::SCK_HOME, Sci::SCMOD_SHIFT, Sci::SCI_HOMEWRAPEXTEND},
    {Sci::SCK_HOME, Sci::SCMOD_CTRL, Sci::SCI_DOCUMENTSTART},
    {Sci::SCK_HOME, Sci::SCMOD_CTRL | Sci::SCMOD_SHIFT, Sci::SCI_DOCUMENTSTARTEXTEND},
    {Sci::SCK_END, 0, Sci::SCI_LINEENDWRAP},
    {Sci::SCK_END, Sci::SCMOD_SHIFT, Sci::SCI_LINEENDWRAPEXTEND},
    {Sci::SCK_END, Sci::SCMOD_CTRL, Sci::SCI_DOCUMENTEND},
    {Sci::SCK_END, Sci::SCMOD_CTRL | Sci::SCMOD_SHIFT, Sci::SCI_DOCUMENTENDEXTEND},
    {Sci::SCK_PRIOR, 0, Sci::SCI_PAGEUP},
    {Sci::SCK_PRIOR, Sci::SCMOD_SHIFT, Sci::SCI_PAGEUPEXTEND},
    {Sci::SCK_NEXT, 0, Sci::SCI_PAGEDOWN},
    {Sci::SCK_NEXT, Sci::SCMOD_SHIFT, Sci::SCI_PAGEDOWNEXTEND},
    {Sci::SCK_DELETE, 0, Sci::SCI_CLEAR},
    {Sci::SCK_DELETE, Sci::SCMOD_CTRL, Sci::SCI_DELWORDRIGHT},
    {Sci::SCK_BACK, 0, Sci::SCI_DELETEBACK},
    {Sci::SCK_BACK, Sci::SCMOD_SHIFT, Sci::SCI_DELETEBACK},
    {Sci::SCK_BACK, Sci::SCMOD_CTRL, Sci::SCI_DELWORDLEFT},
    {'A', Sci::SCMOD_CTRL, Sci::SCI_SELECTALL},
};

// The bytes a key types, if it types any: Enter gives the line end, Tab a
// tab, and a printable character its byte in the code page. Keys held with
// Ctrl, Alt or Meta type nothing.
template <typename LineEnd>
std::optional<QByteArray> TypedBytes(const QKeyEvent &event, LineEnd lineEnd)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return lineEnd();
    case Qt::Key_Tab:
        return QByteArray("\t");
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return std::nullopt;
    return UnicodeToAnsi(text);
}

}  // namespace

ScriptEditor::ScriptEditor(QWidget *parent)
    : QsciScintillaBase(parent)
    , m_shared(std::make_shared<Shared>())
{
    ConfigureView();
    ConfigureKeys();
    ScriptEditorAccessible::Install();
    ScriptEditorAccessible::Follow(this);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char *, int length, int, int, int, int, int, int) {
                OnModified(position, modificationType, length);
            });
}

QSize ScriptEditor::RoomFor(int columns, int lines)
{
    // The window takes the application's font (ApplyFont); five digits and
    // a blank either side for line numbers, and the mark margin's 14 pixels.
    const QFontMetrics metrics(QApplication::font());
    const int margins = metrics.horizontalAdvance(QStringLiteral(" 99999 ")) + 14;
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    constexpr int kFrame = 4;
    return {columns * metrics.averageCharWidth() + margins + scrollBar + kFrame,
            lines * (metrics.height() + 1) + scrollBar + kFrame};
}

long ScriptEditor::Call(unsigned int message, qsizetype wParam, qsizetype lParam) const
{
    return SendScintilla(message, static_cast<unsigned long>(wParam), static_cast<long>(lParam));
}

void ScriptEditor::ConfigureView()
{
    Call(SCI_SETCODEPAGE, 0);
    Call(SCI_SETLEXER, SCLEX_NULL);
    Call(SCI_STYLESETCHARACTERSET, STYLE_DEFAULT, SC_CHARSET_ANSI);
    for (int margin = 0; margin <= 4; ++margin)
        Call(SCI_SETMARGINWIDTHN, margin, 0);
    Call(SCI_SETEOLMODE, SC_EOL_CRLF);
    // Our own undo history stands in for the editor component's.
    Call(SCI_SETUNDOCOLLECTION, 0);
    // Changes are reported before they happen: the component's Qt layer
    // counts the characters from the start of the text for every report of
    // a change done, which makes typing at the end of a large script slow.
    Call(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    // Text is not dropped here; files dropped on the window go on to the main window.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    ApplyFont();
    ApplySelectionColours();
    ApplyWrap();
}

void ScriptEditor::ApplyOptions(const EditorOptions &options)
{
    m_maxBytes = options.maxBytes;
    m_enterLineEnd = options.enterLineEnd;
    m_shared->undo.SetDepth(options.undoDepth);
    const bool tabsChanged = options.tabWidth != m_tabWidth;
    m_tabWidth = options.tabWidth;
    if (options.fontFamily != m_fontFamily || options.fontPoints != m_fontPoints) {
        m_fontFamily = options.fontFamily;
        m_fontPoints = options.fontPoints;
        QFont chosen;  // what is not chosen comes from the window's own font
        if (!m_fontFamily.isEmpty())
            chosen.setFamily(m_fontFamily);
        if (m_fontPoints > 0)
            chosen.setPointSize(m_fontPoints);
        setFont(chosen);  // ApplyFont follows on the change event
    } else if (tabsChanged) {
        ApplyFont();
    }
    if (options.wordWrap != m_wordWrap) {
        m_wordWrap = options.wordWrap;
        ApplyWrap();
    }
}

void ScriptEditor::ApplyWrap()
{
    Call(SCI_SETHSCROLLBAR, m_wordWrap ? 0 : 1);
    if (isVisible() || !m_wordWrap)
        Call(SCI_SETWRAPMODE, m_wordWrap ? SC_WRAP_WORD : SC_WRAP_NONE);
}

void ScriptEditor::ConfigureKeys()
{
    Call(SCI_CLEARALLCMDKEYS);
    for (const KeyCommand &binding : kKeyCommands)
        Call(SCI_ASSIGNCMDKEY, binding.key | (binding.modifiers << 16), binding.command);
}

void ScriptEditor::ApplyFont()
{
    const QFont current = font();
    const qreal points = current.pointSizeF() > 0 ? current.pointSizeF()
                                                  : current.pixelSize() * 72.0 / logicalDpiY();
    SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(STYLE_DEFAULT), current.family().toLatin1().constData());
    Call(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, qRound(points * int(SC_FONT_SIZE_MULTIPLIER)));
    Call(SCI_STYLESETWEIGHT, STYLE_DEFAULT, current.weight());
    Call(SCI_STYLESETITALIC, STYLE_DEFAULT, current.italic() ? 1 : 0);
    Call(SCI_STYLECLEARALL);
    m_glyphs.ApplyFont(current);
    // Tab stops every so many average character widths, in the whole space
    // widths in which the component measures them.
    const QFontMetricsF metrics(current, this);
    Call(SCI_SETTABWIDTH,
         std::max(1, qRound(m_tabWidth * metrics.averageCharWidth() / metrics.horizontalAdvance(' '))));
}

void ScriptEditor::ApplySelectionColours()
{
    m_selectionBack = palette().color(QPalette::Highlight);
    m_selectionFore = palette().color(QPalette::HighlightedText);
    SendScintilla(SCI_SETSELBACK, 1, m_selectionBack);
    SendScintilla(SCI_SETSELFORE, 1, m_selectionFore);
}

void ScriptEditor::SetText(QByteArrayView bytes)
{
    Call(SCI_SETWRAPMODE, SC_WRAP_NONE);
    Call(SCI_CLEARALL);
    // Storage for the text with room for typing: the component would make
    // room at the first keystroke by growing its text and style storage by
    // a sixth of the text each (over 5 MiB for a 16 MiB script).
    Call(SCI_ALLOCATE, bytes.size() + kTypingRoom);
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.data());
    m_shared->undo.Clear();
    if (isVisible() && m_wordWrap)
        Call(SCI_SETWRAPMODE, SC_WRAP_WORD);
}

QByteArrayView ScriptEditor::Bytes() const
{
    return QByteArrayView(static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), Length());
}

qsizetype ScriptEditor::Length() const
{
    return Call(SCI_GETLENGTH);
}

QByteArray ScriptEditor::SelectedBytes() const
{
    const qsizetype start = Call(SCI_GETSELECTIONSTART);
    const qsizetype length = Call(SCI_GETSELECTIONEND) - start;
    return QByteArray(reinterpret_cast<const char *>(Call(SCI_GETRANGEPOINTER, start, length)), length);
}

void ScriptEditor::SetSelection(qsizetype anchor, qsizetype caret)
{
    m_shared->undo.Seal();
    Call(SCI_SETSEL, anchor, caret);
}

void ScriptEditor::GoToCentred(qsizetype position)
{
    SetSelection(position, position);
    // A strict policy without slop centres the caret's display line, wrapped
    // lines counted as shown; then the usual even policy comes back.
    Call(SCI_SETYCARETPOLICY, CARET_STRICT | CARET_EVEN, 0);
    Call(SCI_SCROLLCARET);
    Call(SCI_SETYCARETPOLICY, CARET_EVEN, 0);
}

void ScriptEditor::ShareDocumentOf(ScriptEditor &other)
{
    // The component counts the windows on a document and frees it with the last.
    SendScintilla(SCI_SETDOCPOINTER, 0, other.SendScintillaPtrResult(SCI_GETDOCPOINTER));
    m_shared = other.m_shared;
}

bool ScriptEditor::CanUndo() const
{
    return m_shared->undo.CanUndo();
}

bool ScriptEditor::HasSelection() const
{
    return Call(SCI_GETSELECTIONEMPTY) == 0;
}

bool ScriptEditor::ClipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasText();
}

bool ScriptEditor::CanRedo() const
{
    return m_shared->undo.CanRedo();
}

void ScriptEditor::Undo()
{
    if (CanUndo())
        Reverse(m_shared->undo.StartUndo());
}

void ScriptEditor::Redo()
{
    if (CanRedo())
        Reverse(m_shared->undo.StartRedo());
}

void ScriptEditor::Reverse(const UndoHistory::Change &change)
{
    UserEdit edit(*this);
    // Reversing the change reports its own edits, which make up the change
    // that reverses it in turn.
    ReplaceRange(change.position, change.position + change.insertedLength, change.removed);
    m_shared->undo.EndStep();
    Call(SCI_SETSEL, change.position, change.position + change.removed.size());
}

void ScriptEditor::Cut()
{
    if (!HasSelection())
        return;
    Copy();
    Clear();
}

void ScriptEditor::Copy() const
{
    if (HasSelection())
        QApplication::clipboard()->setMimeData(toMimeData(SelectedBytes(), false), QClipboard::Clipboard);
}

void ScriptEditor::Paste()
{
    PasteFrom(QApplication::clipboard()->mimeData(QClipboard::Clipboard));
}

void ScriptEditor::Clear()
{
    if (!HasSelection())
        return;
    UserEdit edit(*this);
    m_shared->undo.Seal();
    ReplaceSelection({});
    m_shared->undo.Seal();
}

bool ScriptEditor::ReplaceBytes(qsizetype begin, qsizetype end, QByteArrayView bytes)
{
    if (Length() - (end - begin) + bytes.size() > m_maxBytes)
        return false;
    UserEdit edit(*this);
    m_shared->undo.Seal();
    ReplaceRange(begin, end, bytes);
    m_shared->undo.Seal();
    return true;
}

void ScriptEditor::PasteFrom(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    UserEdit edit(*this);
    m_shared->undo.Seal();
    ReplaceSelection(UnicodeToAnsi(source->text()));
    m_shared->undo.Seal();
}

bool ScriptEditor::ReplaceSelection(QByteArrayView bytes)
{
    const qsizetype start = Call(SCI_GETSELECTIONSTART);
    const qsizetype end = Call(SCI_GETSELECTIONEND);
    if (Length() - (end - start) + bytes.size() > m_maxBytes) {
        QApplication::beep();
        return false;
    }
    ReplaceRange(start, end, bytes);
    Call(SCI_GOTOPOS, Call(SCI_GETTARGETEND));
    return true;
}

void ScriptEditor::ReplaceRange(qsizetype start, qsizetype end, QByteArrayView bytes)
{
    Call(SCI_SETTARGETRANGE, start, end);
    // The component wants a pointer even for no bytes.
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.isEmpty() ? "" : bytes.data());
}

void ScriptEditor::OnModified(int position, int modificationType, int length)
{
    if (m_userEditDepth == 0) {
        // A change that is no user's edit here: another window's edit (it
        // keeps the shared undo itself), or a change the undo did not see,
        // after which its record no longer fits the text.
        if (m_shared->editsUnderway == 0)
            m_shared->undo.Clear();
        return;
    }
    m_changedInUserEdit = true;
    if (modificationType & SC_MOD_BEFOREDELETE) {
        const auto *bytes = reinterpret_cast<const char *>(Call(SCI_GETRANGEPOINTER, position, length));
        m_shared->undo.Removed(position, QByteArrayView(bytes, length));
    } else if (modificationType & SC_MOD_BEFOREINSERT) {
        m_shared->undo.Inserted(position, length);
    }
}

QMimeData *ScriptEditor::toMimeData(const QByteArray &text, bool) const
{
    auto *data = new QMimeData;
    data->setText(AnsiToUnicode(text));
    return data;
}

void ScriptEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        ApplyFont();
    if (event->type() == QEvent::PaletteChange)
        ApplySelectionColours();
    QsciScintillaBase::changeEvent(event);
}

void ScriptEditor::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

void ScriptEditor::inputMethodEvent(QInputMethodEvent *event)
{
    // Composed text arrives whole; a composition in progress is not shown in
    // the text, which must hold only what the user typed.
    if (!event->commitString().isEmpty()) {
        UserEdit edit(*this);
        ReplaceSelection(UnicodeToAnsi(event->commitString()));
    }
    event->accept();
}

void ScriptEditor::keyPressEvent(QKeyEvent *event)
{
    UserEdit edit(*this);
    if (const std::optional<QByteArray> typed = TypedBytes(*event, [this] { return LineEnd(); })) {
        ReplaceSelection(*typed);
        event->accept();
        return;
    }
    const auto selection = [this] { return std::pair(Call(SCI_GETANCHOR), Call(SCI_GETCURRENTPOS)); };
    const auto before = selection();
    // Only the component's key commands: it would type a key's text even
    // with Ctrl or Alt held, and all typing goes through TypedBytes.
    QKeyEvent command(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                      event->count(), event->device());
    QsciScintillaBase::keyPressEvent(&command);
    event->setAccepted(command.isAccepted());
    // Moving the caret ends the typing that Undo takes back in one piece.
    if (!edit.Changed() && selection() != before)
        m_shared->undo.Seal();
}

void ScriptEditor::mousePressEvent(QMouseEvent *event)
{
    m_shared->undo.Seal();
    if (event->button() == Qt::MiddleButton) {
        QClipboard *clipboard = QApplication::clipboard();
        if (clipboard->supportsSelection()) {
            setFocus(Qt::MouseFocusReason);
            const QPoint at = event->position().toPoint();
            Call(SCI_SETEMPTYSELECTION, SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
                                                      static_cast<long>(at.y())));
            PasteFrom(clipboard->mimeData(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    // Ctrl would start a rectangular selection, whose edits land on many
    // lines at once; here it is a plain click.
    QMouseEvent plain(event->type(), event->position(), event->scenePosition(), event->globalPosition(),
                      event->button(), event->buttons(), event->modifiers() & ~Qt::ControlModifier,
                      event->pointingDevice());
    UserEdit edit(*this);
    QsciScintillaBase::mousePressEvent(&plain);
}

void ScriptEditor::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging the selection out to another program may remove it here.
    UserEdit edit(*this);
    QsciScintillaBase::mouseMoveEvent(event);
}

void ScriptEditor::paintEvent(QPaintEvent *event)
{
    QsciScintillaBase::paintEvent(event);
    QPainter painter(viewport());
    m_glyphs.Paint(painter, event->rect());
}

void ScriptEditor::showEvent(QShowEvent *event)
{
    QsciScintillaBase::showEvent(event);
    if (m_wordWrap && Call(SCI_GETWRAPMODE) == SC_WRAP_NONE)
        Call(SCI_SETWRAPMODE, SC_WRAP_WORD);
}

void ScriptEditor::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QsciScintillaBase::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        SetZoom(Zoom() + steps);
    event->accept();
}

int ScriptEditor::Zoom() const
{
    return static_cast<int>(Call(SCI_GETZOOM));
}

void ScriptEditor::SetZoom(int zoom)
{
    Call(SCI_SETZOOM, std::clamp(zoom, kSmallestZoom, kLargestZoom));
}

QPoint ScriptEditor::CaretLineColumn() const
{
    const qsizetype caret = Call(SCI_GETCURRENTPOS);
    const qsizetype line = Call(SCI_LINEFROMPOSITION, caret);
    return QPoint(static_cast<int>(caret - Call(SCI_POSITIONFROMLINE, line)) + 1, static_cast<int>(line) + 1);
}

QByteArray ScriptEditor::LineEnd() const
{
    if (m_enterLineEnd == EnterLineEnd::CrLf)
        return QByteArrayLiteral("\r\n");
    // The component ends a line at CR LF, a lone LF or a lone CR, as the
    // checker does; the first line's end is where its line end begins.
    const qsizetype end = Call(SCI_GETLINEENDPOSITION, 0);
    const QByteArrayView bytes = Bytes();
    if (end >= bytes.size() || (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n'))
        return QByteArrayLiteral("\r\n");
    return QByteArray(1, bytes[end]);
}
