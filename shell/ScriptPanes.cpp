/*
 * Drives the Problems and Outline docks and the status-bar counts for whichever script window is
 * active. The constructor docks and registers the panes and, on each MDI activation, calls Follow
 * with the active view's editor. Follow moves the signal connections from the old editor to the
 * new one, tells each analyzer whether an outline is wanted, and refreshes both panes at once.
 * ShowDiagnostics turns the editor's shown marks into Problems rows, and the pane's rowsChanged
 * signal runs ShowCounts. Pane places are read by RestorePlaces and written back by the destructor
 * as "area,shown".
 */
#include "shell/ScriptPanes.h"

#include "framework/AnsiCodePage.h"
#include "framework/CMDIFrameWnd.h"
#include "shell/CMapsmithView.h"
#include "framework/CWinApp.h"
#include "shell/DiagnosticMarks.h"
#include "shell/OutlinePane.h"
#include "shell/ProblemsPane.h"
#include "res/ResourceIds.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "framework/SettingsStore.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTreeWidget>

using Sci = QsciScintillaBase;

namespace {

QString Counted(int count, const char *one, const char *many)
{
    // Picks the singular only for exactly one: "1 error", "0 errors", "3 errors".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

}  // namespace

ScriptPanes::ScriptPanes(CMDIFrameWnd *frame)
    : QObject(frame)
    , m_pFrame(frame)
    , m_pProblems(new ProblemsPane(frame))
    , m_pOutline(new OutlinePane(frame, [this](std::uint32_t offset) { MoveCaret(offset); }))
    , m_pCounts(new QLabel)
{
    frame->addDockWidget(Qt::BottomDockWidgetArea, m_pProblems);
    frame->addDockWidget(Qt::LeftDockWidgetArea, m_pOutline);
    frame->RegisterControlBar(ID_VIEW_PROBLEMS, m_pProblems);
    frame->RegisterControlBar(ID_VIEW_OUTLINE, m_pOutline);
    frame->statusBar()->addPermanentWidget(m_pCounts);
    // The script's own rows come first, so that a problem another source
    // reports again is listed under the script's.
    m_pProblems->SetRows(QString::fromLatin1(kScriptSource), {});
    connect(m_pProblems, &ProblemsPane::rowsChanged, this, &ScriptPanes::ShowCounts);
    // A hidden outline is neither built nor kept.
    connect(m_pOutline, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // The active analyzer is also told, so it stops building outlines while the pane is
        // hidden.
        if (!visible)
            m_pOutline->Clear();
        if (ScriptAssist *assist = ScriptAssist::Of(m_pEditor))
            assist->Analyzer()->SetOutlineWanted(visible);
    });
    connect(frame->MDIClient(), &QMdiArea::subWindowActivated, this, [this] {
        // A view that is not a script view, or no active view, gives null, and Follow then empties
        // the panes.
        const auto *view = dynamic_cast<CMapsmithView *>(m_pFrame->GetActiveView());
        Follow(view ? view->GetEditor() : nullptr);
    });
}

ScriptPanes::~ScriptPanes()
{
    SettingsStore *store = AfxGetSettingsStore();
    // Without a settings store nothing is saved; each pane is stored as its dock area number and
    // "1" when shown, "0" when hidden.
    if (!store)
        return;
    for (QDockWidget *pane : Panes()) {
        const QStringList place{QString::number(int(m_pFrame->dockWidgetArea(pane))), pane->isHidden() ? "0" : "1"};
        store->WriteProfileValue(pane->objectName(), place.join(','));
    }
}

void ScriptPanes::RestorePlaces()
{
    SettingsStore *store = AfxGetSettingsStore();
    if (!store)
        return;
    // "area,shown": a side of the main window and whether the pane shows.
    for (QDockWidget *pane : Panes()) {
        const QStringList place = store->GetProfileValue(pane->objectName()).toString().split(',');
        bool areaOk = false;
        const int area = place.value(0).toInt(&areaOk);
        // A malformed entry is skipped, and the pane stays where the constructor docked it.
        if (place.size() != 2 || !areaOk)
            continue;
        // Only the four sides move the pane; any other area number keeps it where it is, though
        // the shown flag still applies.
        if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea || area == Qt::TopDockWidgetArea
            || area == Qt::BottomDockWidgetArea)
            m_pFrame->addDockWidget(static_cast<Qt::DockWidgetArea>(area), pane);
        pane->setVisible(place.value(1) != "0");
    }
}

std::vector<QDockWidget *> ScriptPanes::Panes() const
{
    return {m_pProblems, m_pOutline};
}

QString ScriptPanes::CountsText() const
{
    return m_pCounts->text();
}

void ScriptPanes::Follow(ScriptEditor *editor)
{
    // Following the same editor again would connect its signals a second time.
    if (editor == m_pEditor)
        return;
    // The old connections go first, else the previous analyzer's signals would keep refreshing the
    // panes with another script.
    for (const QMetaObject::Connection &connection : m_editorConnections)
        disconnect(connection);
    m_editorConnections.clear();
    if (ScriptAssist *previous = ScriptAssist::Of(m_pEditor))
        previous->Analyzer()->SetOutlineWanted(false);
    m_pEditor = editor;
    m_pOutline->Clear();
    if (ScriptAssist *assist = ScriptAssist::Of(editor)) {
        m_editorConnections.push_back(
            connect(assist->Analyzer(), &ScriptAnalyzer::analyzed, this, &ScriptPanes::ShowDiagnostics));
        m_editorConnections.push_back(
            connect(assist->Analyzer(), &ScriptAnalyzer::analyzed, this, &ScriptPanes::ShowOutline));
        // Only selection changes re-select the outline item, not every UI update.
        m_editorConnections.push_back(connect(editor, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
            if (updated & QsciScintillaBase::SC_UPDATE_SELECTION)
                FollowCaret();
        }));
        assist->Analyzer()->SetOutlineWanted(!m_pOutline->isHidden());
    }
    // Both panes refresh now from whatever analysis exists, without waiting for the next one.
    ShowDiagnostics();
    ShowOutline();
}

void ScriptPanes::ShowOutline()
{
    ScriptAssist *assist = ScriptAssist::Of(m_pEditor);
    // With no script window or no analysis yet, the outline is emptied.
    if (!assist || !assist->Analyzer()->Latest()) {
        m_pOutline->Clear();
        return;
    }
    // Places in an older text would be wrong: the outline waits for the
    // analysis of the text as it is.
    if (!assist->Analyzer()->IsCurrent())
        return;
    // When no outline is returned, the pane keeps its current items.
    if (std::optional<OutlineTable> items = assist->Analyzer()->TakeOutline()) {
        m_pOutline->SetItems(std::move(*items));
        // After new items arrive, the item holding the caret is selected again.
        FollowCaret();
    }
}

void ScriptPanes::FollowCaret()
{
    if (m_pEditor)
        m_pOutline->SelectAt(static_cast<std::uint32_t>(m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS)));
}

void ScriptPanes::MoveCaret(std::uint32_t offset) const
{
    if (!m_pEditor)
        return;
    // Focus goes back to the editor so typing can continue there.
    m_pEditor->GoToCentred(offset);
    m_pEditor->setFocus();
}

void ScriptPanes::ShowDiagnostics()
{
    ScriptAssist *assist = ScriptAssist::Of(m_pEditor);
    if (!assist) {
        // Counts are dropped, so ShowCounts clears the label, and the script's rows are emptied.
        m_bCounted = false;
        m_pProblems->SetRows(QString::fromLatin1(kScriptSource), {});
        return;
    }
    // A stale analysis keeps the old rows until the current one lands; with no analysis at all,
    // the marks shown so far are listed.
    if (!assist->Analyzer()->IsCurrent() && assist->Analyzer()->Latest())
        return;
    std::vector<ProblemRow> rows;
    int errors = 0;
    int warnings = 0;
    // The guarded pointer lets a row's click do nothing once its editor is gone or another window
    // is followed, as checked when it runs.
    QPointer<ScriptEditor> editor = m_pEditor;
    for (const rms::Diagnostic &diagnostic : assist->Marks()->Shown()) {
        errors += diagnostic.severity == rms::Severity::Error;
        warnings += diagnostic.severity == rms::Severity::Warning;
        const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(diagnostic.begin));
        const long lineStart = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const std::string_view severity = rms::SeverityName(diagnostic.severity);
        const qsizetype at = diagnostic.begin;
        // Line and column are 1-based, and the column counts bytes from the line start: a
        // diagnostic at byte 25 on a line starting at byte 20 sits in column 6.
        rows.push_back({static_cast<int>(line + 1), static_cast<int>(diagnostic.begin - lineStart + 1),
                        QString::fromLatin1(severity.data(), static_cast<qsizetype>(severity.size())),
                        AnsiToUnicode(QByteArrayView(diagnostic.message)),
                        [this, editor, at] {
                            if (editor == m_pEditor)
                                MoveCaret(static_cast<std::uint32_t>(at));
                        },
                        diagnostic.begin, diagnostic.end});
    }
    // The counts are stored before SetRows, so a ShowCounts run by the pane's rowsChanged signal
    // reads this call's numbers.
    m_nErrors = errors;
    m_nWarnings = warnings;
    m_bCounted = true;
    m_pProblems->SetRows(QString::fromLatin1(kScriptSource), std::move(rows));
}

void ScriptPanes::ShowCounts()
{
    if (!m_bCounted) {
        m_pCounts->clear();
        return;
    }
    // For example "2 errors, 1 warning".
    QString text = Counted(m_nErrors, "error", "errors") + QStringLiteral(", ") + Counted(m_nWarnings, "warning", "warnings");
    // What the other sources (the map preview) list is counted apart: the
    // checker's counts are those of the script's rows alone.
    const int others = m_pProblems->List()->topLevelItemCount() - m_pProblems->ShownRowCount(QString::fromLatin1(kScriptSource));
    if (others > 0)
        text += QStringLiteral("; Map: ") + Counted(others, "note", "notes");
    m_pCounts->setText(text);
}
