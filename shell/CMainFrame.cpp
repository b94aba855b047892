/*
 * Builds the main window's toolbar, status bar, script panes and docked map preview, and routes
 * frame-level commands through a static message map chained to the MDI frame's. Most commands read
 * or flip a value in the EditorPreferences singleton, and FollowPreferences, connected to its
 * changed signal, pushes the result into the caret pane, the tabbed view and every document
 * template's size limit. FollowActiveScript points the preview and caret pane at the active
 * editor. OnCreate must run first: the handlers assume the bars, panes and preview exist.
 */
#include "shell/CMainFrame.h"

#include "framework/CCmdUI.h"
#include "framework/AfxResources.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CWinApp.h"
#include "shell/CPreferencesDlg.h"
#include "shell/ScriptEditor.h"
#include "shell/EditorPreferences.h"
#include "framework/CDocument.h"
#include "shell/CMapsmithView.h"
#include "generate/GenerateCommand.h"
#include "shell/MapPreviewPane.h"
#include "framework/ModalHost.h"
#include "res/ResourceIds.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptPanes.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <array>

namespace {

// The status bar's panes: the message pane, then the lock indicators.
// The status bar's panes: the message pane, the lock indicators, then the
// caret's position.
constexpr std::array kIndicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
                                 ID_INDICATOR_CARET};

// View > Script Edition lists the editions oldest first, as the language does.
static_assert(static_cast<int>(rms::Edition::Current) == ID_EDITION_CURRENT - ID_EDITION_CLASSIC);
// Wide enough for a map and a two-column legend beside the script.
constexpr int kMapPreviewWidth = 560;
// The text keeps this much room whatever panes show, also on a small
// screen: the panes give way down to their own least sizes.
constexpr int kLeastTextColumns = 60;
// Together with kLeastTextColumns, sets the script area's minimum size through
// ScriptEditor::RoomFor in OnCreate.
constexpr int kLeastTextLines = 20;

}  // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

const MessageMap *CMainFrame::GetMessageMap() const
{
    // Built once on first call; ids not found here fall back to CMDIFrameWnd's map. Ranged entries
    // pass the triggering id to the handler, which is how OnBarCheck, OnEdition and OnViewOption
    // tell their items apart; ID_DEFAULT_HELP and ID_HELP_FINDER share OnHelpFinder.
    static const MessageMap map(CMDIFrameWnd::GetMessageMap(), {
                                                                   MapCommand(ID_GENERATE, &CMainFrame::OnGenerate),
                                                                   MapCommand(ID_HELP_FINDER, &CMainFrame::OnHelpFinder),
                                                                   MapCommand(ID_HELP, &CMainFrame::OnHelp),
                                                                   MapCommand(ID_CONTEXT_HELP, &CMainFrame::OnContextHelp),
                                                                   MapCommand(ID_DEFAULT_HELP, &CMainFrame::OnHelpFinder),
                                                                   MapCommandRange(ID_VIEW_PROBLEMS, ID_VIEW_OUTLINE, &CMainFrame::OnBarCheck),
                                                                   MapUpdateRange(ID_VIEW_PROBLEMS, ID_VIEW_OUTLINE, &CMainFrame::OnUpdateControlBarMenu),
                                                                   MapCommand(ID_VIEW_LINE_NUMBERS, &CMainFrame::OnViewLineNumbers),
                                                                   MapUpdate(ID_VIEW_LINE_NUMBERS, &CMainFrame::OnUpdateViewLineNumbers),
                                                                   MapCommandRange(ID_EDITION_CLASSIC, ID_EDITION_CURRENT, &CMainFrame::OnEdition),
                                                                   MapUpdateRange(ID_EDITION_CLASSIC, ID_EDITION_CURRENT, &CMainFrame::OnUpdateEdition),
                                                                   MapCommandRange(ID_VIEW_MAP_PREVIEW, ID_VIEW_MAP_PREVIEW, &CMainFrame::OnBarCheck),
                                                                   MapUpdateRange(ID_VIEW_MAP_PREVIEW, ID_VIEW_MAP_PREVIEW, &CMainFrame::OnUpdateControlBarMenu),
                                                                   MapCommand(ID_FILE_EXPORT_MAP_PREVIEW, &CMainFrame::OnExportMapPreview),
                                                                   MapUpdate(ID_FILE_EXPORT_MAP_PREVIEW, &CMainFrame::OnUpdateExportMapPreview),
                                                                   MapCommand(ID_EDIT_PREFERENCES, &CMainFrame::OnEditPreferences),
                                                                   MapCommandRange(ID_VIEW_CARET_POSITION, ID_VIEW_TABBED_WINDOWS, &CMainFrame::OnViewOption),
                                                                   MapUpdateRange(ID_VIEW_CARET_POSITION, ID_VIEW_TABBED_WINDOWS, &CMainFrame::OnUpdateViewOption),
                                                               });
    return &map;
}

// Returns -1 to abort window creation when the base frame, toolbar or status bar cannot be made,
// and 0 once everything is set up.
int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) || !m_wndStatusBar.SetIndicators(kIndicators))
        return -1;
    m_wndToolBar.EnableDocking(Qt::AllToolBarAreas);
    MDIClient()->setMinimumSize(ScriptEditor::RoomFor(kLeastTextColumns, kLeastTextLines));
    // Loaded before FollowPreferences, at the end, applies them to the caret pane, the tabs and
    // the templates.
    EditorPreferences::Instance().Load();
    m_pScriptPanes = std::make_unique<ScriptPanes>(this);
    m_pScriptPanes->RestorePlaces();
    // Docked on the right, sized to kMapPreviewWidth and then hidden, so the preview starts out of
    // the script's way.
    m_pMapPreview = new MapPreviewPane(this);
    addDockWidget(Qt::RightDockWidgetArea, m_pMapPreview);
    resizeDocks({m_pMapPreview}, {kMapPreviewWidth}, Qt::Horizontal);
    m_pMapPreview->hide();
    // Registered under the id that the message map routes to OnBarCheck and
    // OnUpdateControlBarMenu, so those handlers can act on it.
    RegisterControlBar(ID_VIEW_MAP_PREVIEW, m_pMapPreview);
    m_pMapPreview->SendProblemsTo(m_pScriptPanes->Problems());
    // Each activation of a script window, including one that leaves no active window, re-points
    // the preview and the caret pane.
    connect(MDIClient(), &QMdiArea::subWindowActivated, this, &CMainFrame::FollowActiveScript);
    connect(&EditorPreferences::Instance(), &EditorPreferences::changed, this, &CMainFrame::FollowPreferences);
    FollowPreferences();
    return 0;
}

// The dialog edits a copy of the options; only OK stores them back, and a cancelled dialog changes
// nothing.
void CMainFrame::OnEditPreferences()
{
    CPreferencesDlg dialog(EditorPreferences::Instance().Options(), this);
    if (dialog.DoModal() == IDOK)
        EditorPreferences::Instance().SetOptions(dialog.Options());
}

void CMainFrame::OnViewOption(int id)
{
    EditorOptions options = EditorPreferences::Instance().Options();
    // Flips one field of a copy and stores the whole set. Any id other than ID_VIEW_CARET_POSITION
    // toggles tabbedWindows, so the message map's range must hold just these two commands.
    bool &option = id == ID_VIEW_CARET_POSITION ? options.caretPosition : options.tabbedWindows;
    option = !option;
    EditorPreferences::Instance().SetOptions(options);
}

void CMainFrame::OnUpdateViewOption(CCmdUI *cmdUI)
{
    const EditorOptions &options = EditorPreferences::Instance().Options();
    cmdUI->SetCheck(cmdUI->m_nID == ID_VIEW_CARET_POSITION ? options.caretPosition : options.tabbedWindows);
    cmdUI->Enable(true);
}

// Runs at start-up and on every preferences change; each step re-applies the full state, so
// repeated calls give the same result.
void CMainFrame::FollowPreferences()
{
    const EditorOptions &options = EditorPreferences::Instance().Options();
    // CommandToIndex gives a negative index when the status bar has no such pane, and then there
    // is nothing to show or hide.
    if (const int pane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_CARET); pane >= 0)
        m_wndStatusBar.SetPaneVisible(pane, options.caretPosition);
    SetTabbedView(options.tabbedWindows);
    // Without an application object the templates keep their format; otherwise each template's
    // format is copied, given the new maxBytes and set back, with its other fields unchanged.
    if (const CWinApp *app = AfxGetApp()) {
        for (const std::unique_ptr<CMultiDocTemplate> &docTemplate : app->GetDocTemplates()) {
            DocumentFormat format = docTemplate->GetFormat();
            format.maxBytes = options.maxBytes;
            docTemplate->SetFormat(format);
        }
    }
}

// Runs on every UI update of the active editor and on each activation; when the active view is not
// a script view it writes an empty text, which clears the pane.
void CMainFrame::ShowCaretPosition()
{
    const int pane = m_wndStatusBar.CommandToIndex(ID_INDICATOR_CARET);
    if (pane < 0)
        return;
    const auto *view = dynamic_cast<CMapsmithView *>(GetActiveView());
    QString text;
    if (view) {
        const QPoint at = view->GetEditor()->CaretLineColumn();
        // QString::arg fills the lowest placeholder first, so the first one gets the line (y) and
        // the second the column (x).
        text = AfxLoadString(ID_INDICATOR_CARET).value_or(QString()).arg(at.y()).arg(at.x());
    }
    m_wndStatusBar.SetPaneText(pane, text);
}

void CMainFrame::OnViewLineNumbers()
{
    EditorPreferences &preferences = EditorPreferences::Instance();
    preferences.SetLineNumbers(!preferences.LineNumbers());
}

void CMainFrame::OnUpdateViewLineNumbers(CCmdUI *cmdUI)
{
    cmdUI->SetCheck(EditorPreferences::Instance().LineNumbers());
    cmdUI->Enable(true);
}

void CMainFrame::OnEdition(int id)
{
    // Menu ids run in edition order, so the offset is the edition: ID_EDITION_CLASSIC gives 0 and
    // ID_EDITION_CURRENT gives Edition::Current, as the static_assert above checks.
    EditorPreferences::Instance().SetEdition(static_cast<rms::Edition>(id - ID_EDITION_CLASSIC));
}

void CMainFrame::OnUpdateEdition(CCmdUI *cmdUI)
{
    cmdUI->SetCheck(static_cast<int>(EditorPreferences::Instance().Edition()) == cmdUI->m_nID - ID_EDITION_CLASSIC);
    cmdUI->Enable(true);
}

void CMainFrame::FollowActiveScript()
{
    auto *view = dynamic_cast<CMapsmithView *>(GetActiveView());
    m_pMapPreview->Attach(view ? view->GetEditor() : nullptr);
    // Drops the previous editor's caret connection before making a new one, so only the active
    // editor updates the pane; an empty connection disconnects nothing.
    disconnect(m_caretConnection);
    if (view)
        m_caretConnection = connect(view->GetEditor(), &QsciScintillaBase::SCN_UPDATEUI, this, &CMainFrame::ShowCaretPosition);
    ShowCaretPosition();
}

void CMainFrame::OnUpdateExportMapPreview(CCmdUI *cmdUI)
{
    cmdUI->Enable(m_pMapPreview->Result() != nullptr);
}

void CMainFrame::OnExportMapPreview()
{
    // Beside the script when it has a file, named after it.
    QString proposed = QStringLiteral("map.png");
    if (CView *view = GetActiveView(); view && view->GetDocument()) {
        const CDocument *document = view->GetDocument();
        // An untitled script has no path, so the name comes from its title. For example,
        // maps/coast.v2.rms proposes maps/coast.v2.png, because completeBaseName keeps everything
        // before the last dot, while an untitled Script1 proposes Script1.png with no folder.
        const QFileInfo script(document->GetPathName().isEmpty() ? document->GetTitle() : document->GetPathName());
        proposed = script.completeBaseName() + QStringLiteral(".png");
        if (!document->GetPathName().isEmpty())
            proposed = script.dir().filePath(proposed);
    }
    const std::optional<QString> path = ModalHost::Current().ChooseFile(
        {FileDialogMode::Save, tr("Export Map Preview"), proposed, {tr("PNG Pictures (*.png)")}, QStringLiteral("png")});
    if (!path)
        return;
    QString error;
    // On failure ExportPng fills error, which is shown under the path; success is only reported in
    // the status bar, with the path in the platform's separators.
    if (!m_pMapPreview->ExportPng(*path, &error))
        AfxMessageBox(tr("Cannot save the map preview as %1.\n%2").arg(*path, error));
    else
        SetMessageText(tr("Saved the map preview as %1").arg(QDir::toNativeSeparators(*path)));
}

void CMainFrame::OnGenerate()
{
    RunGenerateCommand();
}
