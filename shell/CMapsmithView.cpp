/*
 * Hosts one script's ScriptEditor as a document view and maps the Edit, View and print commands
 * onto it. CreateViewWidget wires the editor to the document's modified flag, the context menu,
 * script assistance and the shared preferences, and OnInitialUpdate makes every later view of the
 * same document share the first view's text. Print commands funnel into PrintOn, and search
 * commands into one Find/Replace dialog kept on the main window. Update handlers enable items from
 * the editor's undo, selection, zoom and fix state.
 */
#include "shell/CMapsmithView.h"

#include "framework/AfxMainWnd.h"
#include "framework/CArchive.h"
#include "framework/CCmdUI.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CWinApp.h"
#include "shell/CompletionController.h"
#include "shell/DiagnosticMarks.h"
#include "shell/EditorPreferences.h"
#include "shell/FindReplaceDialog.h"
#include "shell/FormatCommand.h"
#include "shell/GoToLineDialog.h"
#include "framework/ModalHost.h"
#include "framework/ModalScope.h"
#include "res/ResourceIds.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptPrinter.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

// The cast holds because CreateViewWidget makes every view's widget a ScriptEditor.
ScriptEditor *CMapsmithView::GetEditor() const
{
    return static_cast<ScriptEditor *>(GetWidget());
}

QWidget *CMapsmithView::CreateViewWidget(QWidget *parent)
{
    auto *editor = new ScriptEditor(parent);
    // A user edit marks the document modified; while no document is attached, nothing is marked.
    QObject::connect(editor, &ScriptEditor::userChanged, editor, [this] {
        if (CDocument *document = GetDocument())
            document->SetModifiedFlag();
    });
    QObject::connect(editor, &ScriptEditor::contextMenuRequested, editor,
                     [this](const QPoint &globalPos) { ShowContextMenu(globalPos); });
    // Created with the editor and found later through ScriptAssist::Of; the handlers below treat a
    // missing one as nothing to do.
    new ScriptAssist(editor);
    // Applied now so that a new window starts with the current options; the connection below keeps
    // it in step and ends with the editor, which is its context object.
    editor->ApplyOptions(EditorPreferences::Instance().Options());
    QObject::connect(&EditorPreferences::Instance(), &EditorPreferences::changed, editor,
                     [editor] { editor->ApplyOptions(EditorPreferences::Instance().Options()); });
    return editor;
}

const MessageMap *CMapsmithView::GetMessageMap() const
{
    // Cut, Copy, Clear and Format Selection share OnUpdateNeedSelection, so all four grey out when
    // nothing is selected; find, select-all, go-to, print and format-script have no update handler
    // here.
    static const MessageMap map(CView::GetMessageMap(), {
                                                            MapCommand(ID_EDIT_UNDO, &CMapsmithView::OnEditUndo),
                                                            MapUpdate(ID_EDIT_UNDO, &CMapsmithView::OnUpdateEditUndo),
                                                            MapCommand(ID_EDIT_REDO, &CMapsmithView::OnEditRedo),
                                                            MapUpdate(ID_EDIT_REDO, &CMapsmithView::OnUpdateEditRedo),
                                                            MapCommandRange(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_RESET, &CMapsmithView::OnViewZoom),
                                                            MapUpdateRange(ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_RESET, &CMapsmithView::OnUpdateViewZoom),
                                                            MapCommand(ID_EDIT_CUT, &CMapsmithView::OnEditCut),
                                                            MapUpdate(ID_EDIT_CUT, &CMapsmithView::OnUpdateNeedSelection),
                                                            MapCommand(ID_EDIT_COPY, &CMapsmithView::OnEditCopy),
                                                            MapUpdate(ID_EDIT_COPY, &CMapsmithView::OnUpdateNeedSelection),
                                                            MapCommand(ID_EDIT_PASTE, &CMapsmithView::OnEditPaste),
                                                            MapUpdate(ID_EDIT_PASTE, &CMapsmithView::OnUpdateEditPaste),
                                                            MapCommand(ID_EDIT_CLEAR, &CMapsmithView::OnEditClear),
                                                            MapUpdate(ID_EDIT_CLEAR, &CMapsmithView::OnUpdateNeedSelection),
                                                            MapCommand(ID_FILE_PRINT, &CMapsmithView::OnFilePrint),
                                                            MapCommand(ID_FILE_PRINT_DIRECT, &CMapsmithView::OnFilePrintDirect),
                                                            MapCommand(ID_EDIT_FIND, &CMapsmithView::OnEditFind),
                                                            MapCommand(ID_EDIT_REPLACE, &CMapsmithView::OnEditReplace),
                                                            MapCommand(ID_EDIT_REPEAT, &CMapsmithView::OnEditRepeat),
                                                            MapCommand(ID_EDIT_FIND_PREVIOUS, &CMapsmithView::OnEditFindPrevious),
                                                            MapCommand(ID_EDIT_SELECT_ALL, &CMapsmithView::OnEditSelectAll),
                                                            MapCommand(ID_EDIT_GOTO_LINE, &CMapsmithView::OnEditGoToLine),
                                                            MapCommand(ID_EDIT_COMPLETE, &CMapsmithView::OnEditComplete),
                                                            MapCommand(ID_EDIT_QUICK_FIX, &CMapsmithView::OnEditQuickFix),
                                                            MapUpdate(ID_EDIT_QUICK_FIX, &CMapsmithView::OnUpdateEditQuickFix),
                                                            MapCommand(ID_EDIT_FORMAT_SCRIPT, &CMapsmithView::OnEditFormatScript),
                                                            MapCommand(ID_EDIT_FORMAT_SELECTION, &CMapsmithView::OnEditFormatSelection),
                                                            MapUpdate(ID_EDIT_FORMAT_SELECTION, &CMapsmithView::OnUpdateNeedSelection),
                                                        });
    return &map;
}

// Loading replaces the whole editor text with the archive's bytes, and storing writes the editor's
// bytes; nothing converts encoding or line ends at this level.
void CMapsmithView::SerializeRaw(CArchive &archive)
{
    if (archive.IsLoading())
        GetEditor()->SetText(archive.Bytes());
    else
        archive.Write(GetEditor()->Bytes());
}

void CMapsmithView::OnInitialUpdate()
{
    const CDocument *document = GetDocument();
    // Only a second or later view takes the first view's text; the first keeps the text the
    // document loaded into it through Serialize.
    if (document && document->GetViews().front() != this) {
        if (auto *first = dynamic_cast<CMapsmithView *>(document->GetViews().front())) {
            GetEditor()->ShareDocumentOf(*first->GetEditor());
            // Taking a text is no edit, which would start the analysis: the
            // window's problems, counts and outline show at once all the same.
            if (ScriptAssist *assist = ScriptAssist::Of(GetEditor()))
                assist->Analyzer()->AnalyzeNow();
        }
    }
    // The base update runs last, after the shared text is in place.
    CView::OnInitialUpdate();
}

void CMapsmithView::OnEditUndo()
{
    GetEditor()->Undo();
}

void CMapsmithView::OnEditRedo()
{
    GetEditor()->Redo();
}

void CMapsmithView::OnViewZoom(int id)
{
    ScriptEditor *editor = GetEditor();
    // Zoom In and Zoom Out step one level; any other id in the range resets to 0.
    switch (id) {
    case ID_VIEW_ZOOM_IN:
        editor->SetZoom(editor->Zoom() + 1);
        break;
    case ID_VIEW_ZOOM_OUT:
        editor->SetZoom(editor->Zoom() - 1);
        break;
    default:
        editor->SetZoom(0);
        break;
    }
}

void CMapsmithView::OnUpdateViewZoom(CCmdUI *cmdUI)
{
    const int zoom = GetEditor()->Zoom();
    // Each item greys out at its limit: at kLargestZoom Zoom In is disabled, at kSmallestZoom Zoom
    // Out is, and Reset is enabled only while the zoom is not 0.
    switch (cmdUI->m_nID) {
    case ID_VIEW_ZOOM_IN:
        cmdUI->Enable(zoom < ScriptEditor::kLargestZoom);
        break;
    case ID_VIEW_ZOOM_OUT:
        cmdUI->Enable(zoom > ScriptEditor::kSmallestZoom);
        break;
    default:
        cmdUI->Enable(zoom != 0);
        break;
    }
}

void CMapsmithView::OnEditCut()
{
    GetEditor()->Cut();
}

void CMapsmithView::OnEditCopy()
{
    GetEditor()->Copy();
}

void CMapsmithView::OnEditPaste()
{
    GetEditor()->Paste();
}

void CMapsmithView::OnEditClear()
{
    GetEditor()->Clear();
}

void CMapsmithView::OnUpdateEditUndo(CCmdUI *cmdUI)
{
    cmdUI->Enable(GetEditor()->CanUndo());
}

void CMapsmithView::OnUpdateEditRedo(CCmdUI *cmdUI)
{
    cmdUI->Enable(GetEditor()->CanRedo());
}

void CMapsmithView::OnUpdateNeedSelection(CCmdUI *cmdUI)
{
    cmdUI->Enable(GetEditor()->HasSelection());
}

void CMapsmithView::OnUpdateEditPaste(CCmdUI *cmdUI)
{
    // Paste depends on the clipboard, not on this editor, so every script window enables it alike.
    cmdUI->Enable(ScriptEditor::ClipboardHasText());
}

void CMapsmithView::OnFilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // Printing starts only when the dialog is accepted.
    if (ModalHost::Current().RunPrintDialog(printer))
        PrintOn(printer);
}

void CMapsmithView::OnFilePrintDirect()
{
    OnPrintWithoutDialog(std::nullopt);
}

// A named printer must exist; otherwise the could-not-start message shows and nothing prints. With
// no name, the default printer is used, and only when there is none does the print dialog ask;
// cancelling it prints nothing.
void CMapsmithView::OnPrintWithoutDialog(const std::optional<QString> &printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (printerName) {
        const QPrinterInfo named = QPrinterInfo::printerInfo(*printerName);
        if (named.isNull()) {
            AfxMessageBox(QString::fromLatin1(ScriptPrinter::kCouldNotStartMessage));
            return;
        }
        printer.setPrinterName(named.printerName());
    } else if (QPrinterInfo::defaultPrinter().isNull() && !ModalHost::Current().RunPrintDialog(printer)) {
        return;
    }
    PrintOn(printer);
}

void CMapsmithView::PrintOn(QPrinter &printer)
{
    PrintOutcome outcome;
    {
        // The main window stays disabled only while the scope lives; the braces end it before any
        // message box, so that box can be used.
        const ModalScope modal(ModalScope::MainWindow::Disabled);
        // The callback keeps paint and other non-input events flowing during a long print while
        // leaving clicks and keys unhandled.
        outcome = ScriptPrinter::Print(printer, GetEditor()->Bytes(), GetDocument()->GetTitle(), [] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    if (outcome == PrintOutcome::CouldNotStart)
        AfxMessageBox(QString::fromLatin1(ScriptPrinter::kCouldNotStartMessage));
}

void CMapsmithView::ShowContextMenu(const QPoint &globalPos)
{
    // Menus come from the MDI frame; without one, no menu shows.
    auto *frame = dynamic_cast<CMDIFrameWnd *>(AfxGetMainWnd());
    if (!frame)
        return;
    // The commands go to the active window's view: this one.
    if (CMDIChildWnd *child = GetParentFrame())
        child->MDIActivate();
    // When the frame yields no menu, nothing shows.
    const std::unique_ptr<QMenu> menu = frame->CreatePopupMenu(IDR_SCRIPT_CONTEXT, GetEditor());
    if (!menu)
        return;
    // The assistant adds its fixes to the menu before it is shown.
    if (const ScriptAssist *assist = ScriptAssist::Of(GetEditor()))
        assist->OfferFixes(menu.get());
    // exec blocks until the menu closes; the unique_ptr then frees it.
    menu->exec(globalPos);
}

FindReplaceDialog &CMapsmithView::FindBox()
{
    // The dialog is found as a direct child of the main window, so all script views share one; it
    // is made on first use.
    QWidget *mainWindow = AfxGetMainWnd();
    auto *box = mainWindow ? mainWindow->findChild<FindReplaceDialog *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!box) {
        box = new FindReplaceDialog(
            mainWindow,
            [] {
                auto *frame = dynamic_cast<CMDIFrameWnd *>(AfxGetMainWnd());
                auto *view = frame ? dynamic_cast<CMapsmithView *>(frame->GetActiveView()) : nullptr;
                return view ? view->GetEditor() : nullptr;
            },
            [](const QString &message) {
                auto *frame = dynamic_cast<CMDIFrameWnd *>(AfxGetMainWnd());
                // An empty message restores the idle prompt, and any other message shows in the
                // status bar; without an MDI frame, messages are dropped.
                if (frame && message.isEmpty())
                    frame->ShowIdlePrompt();
                else if (frame)
                    frame->SetMessageText(message);
            });
    }
    return *box;
}

void CMapsmithView::OnEditFind()
{
    FindBox().Open(FindReplaceDialog::Mode::Find);
}

void CMapsmithView::OnEditReplace()
{
    FindBox().Open(FindReplaceDialog::Mode::Replace);
}

void CMapsmithView::OnEditRepeat()
{
    // Repeats the dialog's last search forward; Find Previous below does the same backward.
    FindBox().Repeat(SearchDirection::Forward);
}

void CMapsmithView::OnEditFindPrevious()
{
    FindBox().Repeat(SearchDirection::Backward);
}

void CMapsmithView::OnEditSelectAll()
{
    // Selects from position 0 to the editor's length, which is the whole text.
    GetEditor()->SetSelection(0, GetEditor()->Length());
}

void CMapsmithView::OnEditGoToLine()
{
    ScriptEditor *editor = GetEditor();
    const long lineCount = editor->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long caretLine = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                 editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    GoToLineDialog dialog(AfxGetMainWnd(), static_cast<int>(lineCount), static_cast<int>(caretLine + 1));
    if (ModalHost::Current().RunDialog(dialog) != IDOK)
        return;
    const long position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                static_cast<unsigned long>(dialog.Line() - 1));
    editor->GoToCentred(position);
    // Focus returns to the editor so that typing continues there.
    editor->setFocus();
}

void CMapsmithView::OnEditComplete()
{
    // Without an assistant, the command does nothing.
    if (ScriptAssist *assist = ScriptAssist::Of(GetEditor()))
        assist->Completion()->ShowList();
}

void CMapsmithView::OnEditQuickFix()
{
    if (const ScriptAssist *assist = ScriptAssist::Of(GetEditor()))
        assist->ShowFixesAtCaret();
}

void CMapsmithView::OnEditFormatScript()
{
    // Formatting lives in FormatCommand: the whole script here, the selection below.
    FormatCommand::FormatScript(*GetEditor());
}

void CMapsmithView::OnEditFormatSelection()
{
    FormatCommand::FormatSelection(*GetEditor());
}

void CMapsmithView::OnUpdateEditQuickFix(CCmdUI *cmdUI)
{
    ScriptAssist *assist = ScriptAssist::Of(GetEditor());
    // Enabled only while an assistant exists and has at least one fix at the caret.
    cmdUI->Enable(assist && !assist->Marks()->FixesAtCaret().empty());
}
