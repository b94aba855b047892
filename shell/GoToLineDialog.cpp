/*
 * Asks for a line number in a spin box bounded by the script's line count; the caller reads it
 * back through Line once the dialog is accepted.
 */
#include "shell/GoToLineDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

GoToLineDialog::GoToLineDialog(QWidget *parent, int lineCount, int currentLine)
    : QDialog(parent)
    , m_pLine(new QSpinBox)
{
    setWindowTitle(tr("Go to Line"));
    m_pLine->setRange(1, lineCount);
    // QSpinBox clamps a current line outside 1..lineCount into that range.
    m_pLine->setValue(currentLine);
    // Selected so that typing replaces the number.
    m_pLine->selectAll();
    auto *label = new QLabel(tr("&Line number (1 - %1):").arg(lineCount));
    label->setBuddy(m_pLine);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(label, m_pLine);
    layout->addRow(buttons);
}

int GoToLineDialog::Line() const
{
    return m_pLine->value();
}
