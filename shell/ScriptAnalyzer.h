#pragma once

#include "language/AnalysisSummary.h"
#include "shell/OutlineTable.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class ScriptEditor;

// Runs the language core's analysis of a script window's text on a worker
// thread: on a snapshot of the text, a short pause after the text last
// changed (at once for a window's first text), so that typing never waits
// for it. A newer change cancels a run still under way; its result is
// thrown away.
class ScriptAnalyzer : public QObject {
    Q_OBJECT
public:
    static constexpr int kPauseMs = 250;

    explicit ScriptAnalyzer(ScriptEditor *editor);
    ~ScriptAnalyzer() override;

    // The target edition; a change analyses again.
    void SetEdition(rms::Edition edition);
    rms::Edition Edition() const { return m_edition; }

    // What the window keeps of the latest finished analysis, or nullptr
    // before the first; it may be older than the text (IsCurrent tells).
    std::shared_ptr<const rms::AnalysisSummary> Latest() const { return m_latest; }
    // Whether the latest analysis is of the text as it is now.
    bool IsCurrent() const { return m_latest && !m_pending && !m_running; }

    // Starts an analysis now, cancelling any under way.
    void AnalyzeNow();

    // Whether analyses also build the script's outline, for the window whose
    // outline is shown. Turning it on analyses again, so that an outline of
    // the text as it is comes soon.
    void SetOutlineWanted(bool wanted);
    // The outline built with the latest analysis, once: the window does not
    // keep it, as the pane that shows it does.
    std::optional<OutlineTable> TakeOutline();

signals:
    // A newer analysis is in Latest().
    void analyzed();

private:
    void OnTextChanged();

    ScriptEditor *m_pEditor;
    QTimer m_pause;
    rms::Edition m_edition = rms::Edition::Current;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::shared_ptr<const rms::AnalysisSummary> m_latest;
    std::shared_ptr<OutlineTable> m_outline;  // of m_latest, until taken
    bool m_outlineWanted = false;
    bool m_pending = false;  // the text changed since the last run started
    bool m_running = false;
};
