#pragma once

#include <QDockWidget>
#include <QString>

#include <cstdint>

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
    // The bytes the problem is about; empty when it names no place.
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

// The Problems pane: a dock listing problems by line, column, severity and
// message. Rows come from named sources (the script's diagnostics are one);
// each source replaces its own rows, and the pane shows the sources' rows in
// the order in which the sources first arrived. A problem that two sources
// report about the same bytes is listed once, under the earlier source.
class ProblemsPane : public QDockWidget {
    Q_OBJECT
public:
    explicit ProblemsPane(QWidget *parent);

    void SetRows(const QString &source, std::vector<ProblemRow> rows);
    void ClearRows(const QString &source);
    // How many rows of the source the pane lists.
    int ShownRowCount(const QString &source) const;

    QTreeWidget *List() const { return m_pList; }
    // Activates a row as a double click or Enter would.
    void Activate(int row);

signals:
    // The listed rows changed.
    void rowsChanged();

private:
    void Rebuild();

    QTreeWidget *m_pList;
    std::vector<QString> m_order;
    std::map<QString, std::vector<ProblemRow>> m_rows;
    std::vector<const ProblemRow *> m_shown;
    std::map<QString, int> m_shownCounts;
};
