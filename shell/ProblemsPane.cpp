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
    connect(m_pList, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { Activate(m_pList->indexOfTopLevelItem(item)); });
}

void ProblemsPane::SetRows(const QString &source, std::vector<ProblemRow> rows)
{
    if (std::find(m_order.begin(), m_order.end(), source) == m_order.end())
        m_order.push_back(source);
    m_rows[source] = std::move(rows);
    Rebuild();
}

void ProblemsPane::ClearRows(const QString &source)
{
    if (m_rows.erase(source) != 0)
        Rebuild();
}

void ProblemsPane::Activate(int row)
{
    if (row >= 0 && row < static_cast<int>(m_shown.size()) && m_shown[row]->activate)
        m_shown[row]->activate();
}

void ProblemsPane::Rebuild()
{
    m_pList->clear();
    m_shown.clear();
    QList<QTreeWidgetItem *> items;
    for (const QString &source : m_order) {
        const auto found = m_rows.find(source);
        if (found == m_rows.end())
            continue;
        for (const ProblemRow &row : found->second) {
            auto *item = new QTreeWidgetItem(
                {QString::number(row.line), QString::number(row.column), row.severity, row.message});
            item->setTextAlignment(0, Qt::AlignRight);
            item->setTextAlignment(1, Qt::AlignRight);
            items << item;
            m_shown.push_back(&row);
        }
    }
    m_pList->addTopLevelItems(items);
}
