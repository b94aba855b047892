#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class CMDIFrameWnd;
class ProblemsPane;
class QDockWidget;
class QLabel;
class ScriptAssist;
class ScriptEditor;

// The main window's panes about the active script: Problems (a dock), and
// the counts of errors and warnings in the status bar. They follow the
// active script window and its latest analysis. Each pane's side of the
// main window and whether it shows are kept in the settings store (under
// the pane's name) when the window goes.
class ScriptPanes : public QObject {
public:
    static constexpr char kScriptSource[] = "Script";

    explicit ScriptPanes(CMDIFrameWnd *frame);
    ~ScriptPanes() override;

    ProblemsPane *Problems() const { return m_pProblems; }
    QString CountsText() const;

    // Puts the panes where the settings store last had them.
    void RestorePlaces();

private:
    std::vector<QDockWidget *> Panes() const;
    void Follow(ScriptEditor *editor);
    void ShowDiagnostics();

    CMDIFrameWnd *m_pFrame;
    ProblemsPane *m_pProblems;
    QLabel *m_pCounts;
    QPointer<ScriptEditor> m_pEditor;
    QMetaObject::Connection m_analyzed;
};
