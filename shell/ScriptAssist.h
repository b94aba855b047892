#pragma once

#include "language/Diagnostic.h"

#include <QObject>
#include <QString>

class CompletionController;
class DiagnosticMarks;
class LineNumberMargin;
class QAction;
class QMenu;
class ScriptAnalyzer;
class ScriptEditor;
class ScriptHighlighter;

// The script-aware help a script window gets: colours, analysis with its
// diagnostics, line numbers, completion, and what pointing at the text shows. It follows
// the editing preferences (line numbers, target edition).
class ScriptAssist : public QObject {
public:
    static constexpr int kDwellMs = 500;

    explicit ScriptAssist(ScriptEditor *editor);

    // The assist of an edit window, or nullptr when it has none.
    static ScriptAssist *Of(const ScriptEditor *editor);

    ScriptEditor *Editor() const { return m_pEditor; }
    ScriptHighlighter *Highlighter() const { return m_pHighlighter; }
    ScriptAnalyzer *Analyzer() const { return m_pAnalyzer; }
    DiagnosticMarks *Marks() const { return m_pMarks; }
    LineNumberMargin *LineNumbers() const { return m_pLineNumbers; }
    CompletionController *Completion() const { return m_pCompletion; }

    // What pointing at the byte shows: the messages of its diagnostics, and
    // for a known name its arguments, summary and edition.
    QString HoverText(long position) const;
    // Puts the fixes offered at the caret at the top of the context menu.
    void OfferFixes(QMenu *menu) const;
    // Lists the fixes offered at the caret in a small menu below it, each
    // with the text it would write: Enter applies the chosen one, Escape
    // none. Nothing is applied without that choice, not even a single fix.
    void ShowFixesAtCaret() const;

private:
    // An entry that applies the fix when chosen.
    QAction *FixAction(const rms::Fix &fix, QMenu *menu) const;
    void FollowPreferences();
    void OnAnalyzed();

    ScriptEditor *m_pEditor;
    ScriptHighlighter *m_pHighlighter;
    ScriptAnalyzer *m_pAnalyzer;
    DiagnosticMarks *m_pMarks;
    LineNumberMargin *m_pLineNumbers;
    CompletionController *m_pCompletion;
};
