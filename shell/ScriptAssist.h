#pragma once

#include <QObject>

class LineNumberMargin;
class ScriptEditor;
class ScriptHighlighter;

// The script-aware help a script window gets: colours and line numbers. It
// follows the editing preferences.
class ScriptAssist : public QObject {
public:
    explicit ScriptAssist(ScriptEditor *editor);

    // The assist of an edit window, or nullptr when it has none.
    static ScriptAssist *Of(const ScriptEditor *editor);

    ScriptEditor *Editor() const { return m_pEditor; }
    ScriptHighlighter *Highlighter() const { return m_pHighlighter; }
    LineNumberMargin *LineNumbers() const { return m_pLineNumbers; }

private:
    void FollowPreferences();

    ScriptEditor *m_pEditor;
    ScriptHighlighter *m_pHighlighter;
    LineNumberMargin *m_pLineNumbers;
};
