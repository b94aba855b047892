#pragma once

#include "shell/TextSearch.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ScriptEditor;

// The Find and Replace box: one modeless box per main window that acts on
// the active script window. It remembers the last search, which Find Next
// (F3) and Find Previous (Shift+F3) repeat while the box is closed. A search
// that wraps around or finds nothing says so in the box and through the
// message sink (the main window's status bar, seen also with the box closed);
// a search that finds plainly hands the sink an empty text. Enter finds the
// next match in either mode: Find Next is the one default button.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode {
        Find,
        Replace
    };
    using EditorSource = std::function<ScriptEditor *()>;
    using MessageSink = std::function<void(const QString &)>;

    FindReplaceDialog(QWidget *parent, EditorSource activeEditor, MessageSink showMessage);

    // Shows the box; a selection within one line becomes the text to find.
    void Open(Mode mode);
    // Repeats the last search; with none yet, opens the Find box.
    void Repeat(SearchDirection direction);

    // The buttons' work.
    void FindNext();
    void ReplaceOne();
    void ReplaceAll();

    SearchOptions Options() const;
    QString StatusText() const;
    QLineEdit *FindField() const { return m_pFind; }
    QLineEdit *ReplaceField() const { return m_pReplace; }
    QCheckBox *WholeWordBox() const { return m_pWholeWord; }
    QRadioButton *UpButton() const { return m_pUp; }

private:
    void Report(SearchOutcome outcome, SearchDirection direction = SearchDirection::Forward);
    void ShowStatus(const QString &text);

    EditorSource m_activeEditor;
    MessageSink m_showMessage;
    QLineEdit *m_pFind;
    QLineEdit *m_pReplace;
    QLabel *m_pReplaceLabel;
    QCheckBox *m_pMatchCase;
    QCheckBox *m_pWholeWord;
    QCheckBox *m_pRegularExpression;
    QRadioButton *m_pUp;
    QRadioButton *m_pDown;
    QPushButton *m_pFindNextButton;
    QPushButton *m_pReplaceButton;
    QPushButton *m_pReplaceAllButton;
    QLabel *m_pStatus;
};
