#pragma once

#include "language/SyntaxTree.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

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

    // A stretch of the script before the caret with its syntax tree. The
    // tree's offsets count from `base` in the script; the script's own
    // definitions and the section the stretch lies in come first, so that
    // the stretch parses as it does in place.
    struct Parsed {
        std::string text;
        rms::SyntaxTree tree;
        long base = 0;
    };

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
    bool ShowList(const Parsed &parsed, long caret);
    void UpdateCallTip();
    void UpdateCallTip(const Parsed &parsed, long caret);
    void Insert(const QByteArray &name, long wordBegin);

    ScriptEditor *m_pEditor;
    ScriptAnalyzer *m_pAnalyzer;
    QStringList m_listed;
    QString m_callTip;
    bool m_typed = false;  // the change under way comes from a typed character
};
