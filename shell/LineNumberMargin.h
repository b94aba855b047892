#pragma once

#include <QObject>

class ScriptEditor;

// The line numbers in a script window's first margin, as wide as the
// largest number needs, and the caret's line marked with a ground of its own.
class LineNumberMargin : public QObject {
public:
    static constexpr int kMargin = 0;

    explicit LineNumberMargin(ScriptEditor *editor);

    void SetVisible(bool visible);

private:
    void UpdateWidth();

    ScriptEditor *m_pEditor;
    bool m_visible = false;
    int m_digits = -1;  // shown now; 0 when hidden
};
