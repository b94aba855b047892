/*
 * Builds the modeless Find and Replace box and routes its buttons to TextSearch on whichever
 * editor the EditorSource returns at the moment of the click. Open switches the box between its
 * two modes by hiding widgets rather than rebuilding them, and FindNext reads the direction only
 * while its group is shown. The field texts are converted to the ANSI code page before searching.
 * Every outcome ends in ShowStatus, which sets the box's label and forwards the same text to the
 * message sink.
 */
#include "shell/FindReplaceDialog.h"

#include "framework/AnsiCodePage.h"
#include "shell/ScriptEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The widgets are created here without parents; the layouts below reparent them to the box, which
// then owns them.
FindReplaceDialog::FindReplaceDialog(QWidget *parent, EditorSource activeEditor, MessageSink showMessage)
    : QDialog(parent)
    , m_activeEditor(std::move(activeEditor))
    , m_showMessage(std::move(showMessage))
    , m_pFind(new QLineEdit)
    , m_pReplace(new QLineEdit)
    , m_pReplaceLabel(new QLabel(tr("Re&place with:")))
    , m_pMatchCase(new QCheckBox(tr("Match &case")))
    , m_pWholeWord(new QCheckBox(tr("Match &whole word only")))
    , m_pRegularExpression(new QCheckBox(tr("Regular e&xpression")))
    , m_pUp(new QRadioButton(tr("&Up")))
    , m_pDown(new QRadioButton(tr("&Down")))
    , m_pFindNextButton(new QPushButton(tr("&Find Next")))
    , m_pReplaceButton(new QPushButton(tr("&Replace")))
    , m_pReplaceAllButton(new QPushButton(tr("Replace &All")))
    , m_pStatus(new QLabel)
{
    // Modeless, so the script stays editable while the box is open.
    setModal(false);
    auto *fields = new QFormLayout;
    auto *findLabel = new QLabel(tr("Fi&nd what:"));
    findLabel->setBuddy(m_pFind);
    m_pReplaceLabel->setBuddy(m_pReplace);
    fields->addRow(findLabel, m_pFind);
    fields->addRow(m_pReplaceLabel, m_pReplace);

    auto *direction = new QGroupBox(tr("Direction"));
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_pUp);
    directionLayout->addWidget(m_pDown);
    // Forward search is the starting direction.
    m_pDown->setChecked(true);

    auto *options = new QHBoxLayout;
    auto *checks = new QVBoxLayout;
    checks->addWidget(m_pMatchCase);
    checks->addWidget(m_pWholeWord);
    checks->addWidget(m_pRegularExpression);
    options->addLayout(checks);
    options->addWidget(direction);

    auto *buttons = new QDialogButtonBox(Qt::Vertical);
    buttons->addButton(m_pFindNextButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pReplaceButton, QDialogButtonBox::ActionRole);
    buttons->addButton(m_pReplaceAllButton, QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    // A button that took the default as it was clicked would keep it once
    // hidden (Replace All in the Find box), and Enter would do nothing.
    for (QPushButton *button : {m_pReplaceButton, m_pReplaceAllButton, close})
        button->setAutoDefault(false);
    // Set after the auto-default changes, so Find Next is the one button Enter presses.
    m_pFindNextButton->setDefault(true);
    connect(m_pFindNextButton, &QPushButton::clicked, this, &FindReplaceDialog::FindNext);
    connect(m_pReplaceButton, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceOne);
    connect(m_pReplaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceAll);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addWidget(m_pStatus);
    left->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(buttons);
}

void FindReplaceDialog::Open(Mode mode)
{
    const bool replace = mode == Mode::Replace;
    setWindowTitle(replace ? tr("Replace") : tr("Find"));
    m_pReplaceLabel->setVisible(replace);
    m_pReplace->setVisible(replace);
    m_pReplaceButton->setVisible(replace);
    m_pReplaceAllButton->setVisible(replace);
    // Hides the Direction group, which became the radio buttons' parent when its layout took them.
    m_pUp->parentWidget()->setVisible(!replace);
    // Resets to Down so the hidden choice matches the forward search Replace mode uses.
    if (replace)
        m_pDown->setChecked(true);
    if (ScriptEditor *editor = m_activeEditor()) {
        const QByteArray selected = editor->SelectedBytes();
        // Only a non-empty selection without CR or LF replaces the find text; otherwise the last
        // search text stays.
        if (!selected.isEmpty() && !selected.contains('\n') && !selected.contains('\r'))
            m_pFind->setText(AnsiToUnicode(selected));
    }
    // Re-asserted on every open so that Enter finds the next match in either mode.
    m_pFindNextButton->setDefault(true);
    // Clears any old status, and the sink receives an empty text.
    ShowStatus(QString());
    show();
    raise();
    activateWindow();
    m_pFind->setFocus();
    m_pFind->selectAll();
}

void FindReplaceDialog::Repeat(SearchDirection direction)
{
    // With no text to find there is nothing to repeat, so the Find box opens instead.
    if (m_pFind->text().isEmpty()) {
        Open(Mode::Find);
        return;
    }
    if (ScriptEditor *editor = m_activeEditor())
        Report(TextSearch::FindNext(*editor, Options(), direction), direction);
}

SearchOptions FindReplaceDialog::Options() const
{
    // The find text is converted to ANSI bytes because the search runs on the editor's bytes.
    return {UnicodeToAnsi(m_pFind->text()), m_pMatchCase->isChecked(), m_pWholeWord->isChecked(),
            m_pRegularExpression->isChecked()};
}

QString FindReplaceDialog::StatusText() const
{
    return m_pStatus->text();
}

void FindReplaceDialog::FindNext()
{
    if (ScriptEditor *editor = m_activeEditor()) {
        // isVisibleTo(this) ignores a checked Up while the group is hidden, so in Replace mode
        // FindNext always searches forward.
        const SearchDirection direction =
            m_pUp->isChecked() && m_pUp->isVisibleTo(this) ? SearchDirection::Backward : SearchDirection::Forward;
        Report(TextSearch::FindNext(*editor, Options(), direction), direction);
    }
}

void FindReplaceDialog::ReplaceOne()
{
    // Report gets the default Forward direction, which only shapes the wrap message.
    if (ScriptEditor *editor = m_activeEditor())
        Report(TextSearch::Replace(*editor, Options(), UnicodeToAnsi(m_pReplace->text())));
}

void FindReplaceDialog::ReplaceAll()
{
    ScriptEditor *editor = m_activeEditor();
    if (!editor)
        return;
    const ReplaceAllOutcome outcome = TextSearch::ReplaceAll(*editor, Options(), UnicodeToAnsi(m_pReplace->text()));
    // Checked in this order: a bad pattern wins over the size limit, and the limit wins over an
    // empty result; when the limit is hit nothing was replaced.
    if (outcome.badPattern)
        Report(SearchOutcome::BadPattern);
    else if (outcome.tooLarge)
        ShowStatus(tr("Nothing was replaced: the script would grow beyond %L1 bytes.").arg(editor->MaxBytes()));
    else if (outcome.count == 0)
        Report(SearchOutcome::NotFound);
    else
        ShowStatus(outcome.count == 1 ? tr("Replaced 1 occurrence.") : tr("Replaced %1 occurrences.").arg(outcome.count));
}

void FindReplaceDialog::Report(SearchOutcome outcome, SearchDirection direction)
{
    switch (outcome) {
    case SearchOutcome::Found:
        ShowStatus(QString());
        break;
    case SearchOutcome::FoundAfterWrapping:
        // The wrap message names the edge that was passed, which depends on the direction
        // searched.
        ShowStatus(direction == SearchDirection::Forward
                       ? tr("Passed the end of the script; continued from the beginning.")
                       : tr("Passed the beginning of the script; continued from the end."));
        break;
    case SearchOutcome::NotFound:
        ShowStatus(tr("Cannot find \"%1\".").arg(m_pFind->text()));
        QApplication::beep();
        break;
    case SearchOutcome::BadPattern:
        ShowStatus(tr("\"%1\" is not a valid regular expression.").arg(m_pFind->text()));
        QApplication::beep();
        break;
    }
}

void FindReplaceDialog::ShowStatus(const QString &text)
{
    m_pStatus->setText(text);
    // The sink is optional; an empty std::function is skipped.
    if (m_showMessage)
        m_showMessage(text);
}
