/*
 * Keeps each source's rows in a map and the sources' arrival order in a list, and rebuilds the
 * whole list widget after every change. Rebuild also records, in shown order, pointers to the rows
 * it lists, so a widget row's index leads back to its ProblemRow and its action. It also counts
 * the rows shown per source. The pointers point into the vectors held in m_rows and are renewed by
 * each Rebuild.
 */
#include "shell/ProblemsPane.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

ProblemsPane::ProblemsPane(QWidget *parent)
    : QDockWidget(tr("Problems"), parent)
    , m_pList(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("ProblemsPane"));
    m_pList->setColumnCount(4);
    m_pList->setHeaderLabels({tr("Line"), tr("Column"), tr("Severity"), tr("Message")});
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->header()->setStretchLastSection(true);
    setWidget(m_pList);
    // Every item is a top-level item added in m_shown's order, so the item's index is its index in
    // m_shown.
    connect(m_pList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { Activate(m_pList->indexOfTopLevelItem(item)); });
}

void ProblemsPane::SetRows(const QString &source, std::vector<ProblemRow> rows)
{
    // A source keeps its first place even after ClearRows, so rows set again later go back to that
    // place.
    if (std::find(m_order.begin(), m_order.end(), source) == m_order.end())
        m_order.push_back(source);
    m_rows[source] = std::move(rows);
    Rebuild();
}

void ProblemsPane::ClearRows(const QString &source)
{
    // A source with no rows changes nothing shown, so there is no rebuild and no rowsChanged.
    if (m_rows.erase(source) != 0)
        Rebuild();
}

int ProblemsPane::ShownRowCount(const QString &source) const
{
    const auto found = m_shownCounts.find(source);
    return found == m_shownCounts.end() ? 0 : found->second;
}

void ProblemsPane::Activate(int row)
{
    // Rows out of range and rows without an action do nothing.
    if (row >= 0 && row < static_cast<int>(m_shown.size()) && m_shown[row]->activate)
        m_shown[row]->activate();
}

void ProblemsPane::Rebuild()
{
    m_pList->clear();
    m_shown.clear();
    m_shownCounts.clear();
    QList<QTreeWidgetItem *> items;
    // The places of the sources listed so far, to tell a problem reported
    // again about the same bytes.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> earlier;
    for (const QString &source : m_order) {
        const auto found = m_rows.find(source);
        if (found == m_rows.end())
            continue;
        // Only places from earlier sources count, so rows of one source that overlap each other
        // are all listed.
        const auto earlierEnd = static_cast<std::ptrdiff_t>(earlier.size());
        int &count = m_shownCounts[source];
        for (const ProblemRow &row : found->second) {
            // A row with an empty range is never taken for a repeat and is never recorded as a
            // place.
            const bool repeated =
                row.end > row.begin && std::any_of(earlier.begin(), earlier.begin() + earlierEnd, [&row](const auto &place) {
                    // Half-open ranges overlap when each begins before the other ends: 10 to 20
                    // and 15 to 30 do, and 10 to 20 and 20 to 25 do not.
                    return row.begin < place.second && place.first < row.end;
                });
            if (repeated)
                continue;
            if (row.end > row.begin)
                earlier.emplace_back(row.begin, row.end);
            auto *item = new QTreeWidgetItem(
                {QString::number(row.line), QString::number(row.column), row.severity, row.message});
            item->setTextAlignment(0, Qt::AlignRight);
            item->setTextAlignment(1, Qt::AlignRight);
            items << item;
            m_shown.push_back(&row);
            ++count;
        }
    }
    m_pList->addTopLevelItems(items);
    emit rowsChanged();
}
