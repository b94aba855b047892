#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class ScriptAnalyzer;
class ScriptEditor;

// Completion lists and call tips in a script window, from the language
// core's completion and name help. A list comes on Ctrl+Space, and on its
// own once three characters of a word are typed; Enter or Tab takes the
// chosen name, Escape closes the list. While a statement's arguments are
// typed, a call tip shows its arguments and summary, the one being typed
// highlighted. Both look at the few hundred lines before the caret (with
// the section they lie in), so that typing stays quick in a script of any size.
class CompletionController : public QObject {
public:
    static constexpr int kAutoAfterCharacters = 3;

    CompletionController(ScriptEditor *editor, ScriptAnalyzer *analyzer);

    // Lists what fits at the caret; false when nothing does.
    bool ShowList();
    bool IsListShown() const;
    // The names of the list as last shown.
    QStringList ListedNames() const { return m_listed; }
    // Takes the list's chosen name, as Enter would.
    void TakeChosen();
    QString CallTipText() const { return m_callTip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnUserChanged();
    void UpdateCallTip();
    void Insert(const QByteArray &name, long wordBegin);

    ScriptEditor *m_pEditor;
    ScriptAnalyzer *m_pAnalyzer;
    QStringList m_listed;
    QString m_callTip;
    bool m_typed = false;  // the change under way comes from a typed character
};
