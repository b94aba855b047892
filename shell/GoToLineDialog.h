#pragma once

#include <QDialog>

class QSpinBox;

// Asks for a line number between 1 and the script's line count.
class GoToLineDialog : public QDialog {
public:
    GoToLineDialog(QWidget *parent, int lineCount, int currentLine);

    int Line() const;
    QSpinBox *LineField() const { return m_pLine; }

private:
    QSpinBox *m_pLine;
};
