#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class CMDIFrameWnd;
class OutlinePane;
class ProblemsPane;
class QDockWidget;
class QLabel;
class ScriptAssist;
class ScriptEditor;

// The main window's panes about the active script: Problems and Outline
// (docks), and the counts of errors and warnings in the status bar: those of
// the script's rows in the Problems pane, with the rows of other sources (the
// map preview) counted apart as notes about the map. They
// follow the active script window and its latest analysis; the outline
// selects the item that holds the caret as the caret moves. Each pane's side of the
// main window and whether it shows are kept in the settings store (under
// the pane's name) when the window goes.
class ScriptPanes : public QObject {
public:
    static constexpr char kScriptSource[] = "Script";

    explicit ScriptPanes(CMDIFrameWnd *frame);
    ~ScriptPanes() override;

    ProblemsPane *Problems() const { return m_pProblems; }
    OutlinePane *Outline() const { return m_pOutline; }
    QString CountsText() const;

    // Puts the panes where the settings store last had them.
    void RestorePlaces();

private:
    std::vector<QDockWidget *> Panes() const;
    void Follow(ScriptEditor *editor);
    void ShowDiagnostics();
    void ShowCounts();
    void ShowOutline();
    void FollowCaret();
    void MoveCaret(std::uint32_t offset) const;

    CMDIFrameWnd *m_pFrame;
    ProblemsPane *m_pProblems;
    OutlinePane *m_pOutline;
    QLabel *m_pCounts;
    int m_nErrors = 0;
    int m_nWarnings = 0;
    bool m_bCounted = false;  // a script window is followed
    QPointer<ScriptEditor> m_pEditor;
    std::vector<QMetaObject::Connection> m_editorConnections;
};
