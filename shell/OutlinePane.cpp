#include "shell/OutlinePane.h"

#include "shell/OutlineModel.h"

#include <QSignalBlocker>
#include <QTreeView>

#include <utility>

OutlinePane::OutlinePane(QWidget *parent, Activation activate)
    : QDockWidget(tr("Outline"), parent)
    , m_pModel(new OutlineModel(this))
    , m_pTree(new QTreeView(this))
    , m_activate(std::move(activate))
{
    setObjectName(QStringLiteral("OutlinePane"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setModel(m_pModel);
    setWidget(m_pTree);
    // A click goes to the item as a double click or Enter does: the pane is
    // for moving around the script.
    connect(m_pTree, &QTreeView::activated, this, &OutlinePane::Activate);
    connect(m_pTree, &QTreeView::clicked, this, &OutlinePane::Activate);
}

namespace {

// A new outline opens fully up to this many items. Past that only its top
// level opens: the view lays out every open row at once, and a tree of tens
// of thousands of rows is no use opened anyway.
constexpr std::size_t kOpenFullyUpTo = 5000;

}  // namespace

void OutlinePane::SetItems(OutlineTable items)
{
    const QSignalBlocker blocker(m_pTree);
    if (m_pModel->SetItems(std::move(items)))
        return;
    if (m_pModel->ItemCount() <= kOpenFullyUpTo)
        m_pTree->expandAll();
    else
        m_pTree->expandToDepth(0);
}

void OutlinePane::Clear()
{
    m_pModel->Clear();
}

void OutlinePane::SelectAt(std::uint32_t offset)
{
    const QModelIndex index = m_pModel->IndexAt(offset);
    const QSignalBlocker blocker(m_pTree);
    if (!index.isValid()) {
        m_pTree->clearSelection();
        m_pTree->setCurrentIndex({});
        return;
    }
    m_pTree->setCurrentIndex(index);
    m_pTree->scrollTo(index);
}

void OutlinePane::Activate(const QModelIndex &index)
{
    if (const OutlineTable::Entry *item = m_pModel->ItemAt(index); item && m_activate)
        m_activate(item->selectionBegin);
}
