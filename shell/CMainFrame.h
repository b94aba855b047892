#pragma once

#include "framework/CMDIFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/CToolBar.h"

#include <QMetaObject>

#include <memory>

class ScriptPanes;

// The program's main window: menu bar, toolbar, the area of the script
// windows and the status bar, the accelerator keys, the Generate command
// the help commands and the Map Preview pane.
class CCmdUI;
class MapPreviewPane;

class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // The Map Preview pane (View > Map Preview), following the active script.
    MapPreviewPane *GetMapPreview() const { return m_pMapPreview; }

protected:
    int OnCreate() override;
    const MessageMap *GetMessageMap() const override;

    // File > Generate and the last toolbar button, always enabled.
    void OnGenerate();
    // View > Line Numbers and View > Script Edition: choices for every
    // script window.
    void OnViewLineNumbers();
    void OnUpdateViewLineNumbers(CCmdUI *cmdUI);
    void OnEdition(int id);
    void OnUpdateEdition(CCmdUI *cmdUI);
    // Edit > Preferences: the editing options, for every window at once.
    void OnEditPreferences();
    // View > Caret Position and View > Tabbed Windows, kept in the settings.
    void OnViewOption(int id);
    void OnUpdateViewOption(CCmdUI *cmdUI);
    // File > Export Map Preview: the shown preview as a PNG picture.
    void OnExportMapPreview();
    void OnUpdateExportMapPreview(CCmdUI *cmdUI);
    // The map preview and the caret pane follow the script window that
    // becomes active.
    void FollowActiveScript();
    void ShowCaretPosition();
    // The frame's part of the preferences: the caret pane, tabs and the
    // largest script the template opens.
    void FollowPreferences();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    MapPreviewPane *m_pMapPreview = nullptr;
    QMetaObject::Connection m_caretConnection;

public:
    ScriptPanes *GetScriptPanes() const { return m_pScriptPanes.get(); }

private:
    // Goes before the frame's own parts, keeping the panes' places.
    std::unique_ptr<ScriptPanes> m_pScriptPanes;
};
