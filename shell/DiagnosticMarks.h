#pragma once

#include "language/Diagnostic.h"

#include <QObject>
#include <QString>

#include <vector>

class ScriptAnalyzer;
class ScriptEditor;

// Shows an analysis's diagnostics in its script window: errors and warnings
// underlined with squiggles and marked in a margin, the messages of those
// under the mouse as a tooltip, and their fixes offered at the caret.
class DiagnosticMarks : public QObject {
public:
    static constexpr int kErrorIndicator = 8;
    static constexpr int kWarningIndicator = 9;
    static constexpr int kMarkerMargin = 1;

    DiagnosticMarks(ScriptEditor *editor, ScriptAnalyzer *analyzer);

    // The diagnostics shown, ordered by position.
    const std::vector<rms::Diagnostic> &Shown() const { return m_shown; }
    // The messages of the diagnostics that cover the byte, one a line.
    QString MessagesAt(long position) const;
    // The fixes of the diagnostics at the caret (touching it counts).
    std::vector<rms::Fix> FixesAtCaret() const;
    // Applies a fix as one change that one Undo takes back; false when the
    // text has changed since the fix was made, or would grow too large.
    bool Apply(const rms::Fix &fix);

private:
    void Show();

    ScriptEditor *m_pEditor;
    ScriptAnalyzer *m_pAnalyzer;
    std::vector<rms::Diagnostic> m_shown;
};
