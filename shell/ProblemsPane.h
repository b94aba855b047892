#pragma once

#include <QDockWidget>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// One problem as the Problems pane lists it.
struct ProblemRow {
    int line = 0;  // from 1
    int column = 0;  // from 1
    QString severity;  // "error", "warning", "note"
    QString message;
    std::function<void()> activate;  // what activating the row does (moves the caret there)
};

// The Problems pane: a dock listing problems by line, column, severity and
// message. Rows come from named sources (the script's diagnostics are one);
// each source replaces its own rows, and the pane shows the sources' rows in
// the order in which the sources first arrived.
class ProblemsPane : public QDockWidget {
public:
    explicit ProblemsPane(QWidget *parent);

    void SetRows(const QString &source, std::vector<ProblemRow> rows);
    void ClearRows(const QString &source);

    QTreeWidget *List() const { return m_pList; }
    // Activates a row as a double click or Enter would.
    void Activate(int row);

private:
    void Rebuild();

    QTreeWidget *m_pList;
    std::vector<QString> m_order;
    std::map<QString, std::vector<ProblemRow>> m_rows;
    std::vector<const ProblemRow *> m_shown;
};
