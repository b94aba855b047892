#include "CMainFrame.h"

#include "CCmdUI.h"
#include "EditorPreferences.h"
#include "GenerateCommand.h"
#include "ResourceIds.h"
#include "ScriptPanes.h"

#include <array>

namespace {

// The status bar's panes: the message pane, then the lock indicators.
constexpr std::array kIndicators{ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// View > Script Edition lists the editions oldest first, as the language does.
static_assert(static_cast<int>(rms::Edition::Current) == ID_EDITION_CURRENT - ID_EDITION_CLASSIC);

} // namespace

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

const MessageMap *CMainFrame::GetMessageMap() const
{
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
    });
    return &map;
}

int CMainFrame::OnCreate()
{
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, AFX_IDW_TOOLBAR) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, AFX_IDW_STATUS_BAR) || !m_wndStatusBar.SetIndicators(kIndicators))
        return -1;
    m_wndToolBar.EnableDocking(Qt::AllToolBarAreas);
    EditorPreferences::Instance().Load();
    m_pScriptPanes = std::make_unique<ScriptPanes>(this);
    m_pScriptPanes->RestorePlaces();
    return 0;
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
    EditorPreferences::Instance().SetEdition(static_cast<rms::Edition>(id - ID_EDITION_CLASSIC));
}

void CMainFrame::OnUpdateEdition(CCmdUI *cmdUI)
{
    cmdUI->SetCheck(static_cast<int>(EditorPreferences::Instance().Edition()) == cmdUI->m_nID - ID_EDITION_CLASSIC);
    cmdUI->Enable(true);
}

void CMainFrame::OnGenerate()
{
    RunGenerateCommand();
}
