#include "shell/OutlinePane.h"

#include "framework/AnsiCodePage.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

constexpr int kBeginRole = Qt::UserRole;
constexpr int kEndRole = Qt::UserRole + 1;
constexpr int kTargetRole = Qt::UserRole + 2;

QString Text(const std::string &bytes)
{
    return AnsiToUnicode(QByteArrayView(bytes));
}

void AddItems(QTreeWidgetItem *parent, QTreeWidget *tree, const std::vector<rms::OutlineItem> &items)
{
    for (const rms::OutlineItem &item : items) {
        QString label = Text(item.label);
        if (!item.detail.empty())
            label += QStringLiteral("  ") + Text(item.detail);
        auto *node = parent ? new QTreeWidgetItem(parent, {label}) : new QTreeWidgetItem(tree, {label});
        node->setData(0, kBeginRole, item.begin);
        node->setData(0, kEndRole, item.end);
        node->setData(0, kTargetRole, item.selectionBegin);
        AddItems(node, tree, item.children);
    }
}

// The innermost item under `items` whose range holds the offset.
QTreeWidgetItem *ItemAt(QTreeWidgetItem *parent, std::uint32_t offset)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        if (child->data(0, kBeginRole).toUInt() <= offset && offset <= child->data(0, kEndRole).toUInt()) {
            QTreeWidgetItem *inner = ItemAt(child, offset);
            return inner ? inner : child;
        }
    }
    return nullptr;
}

}  // namespace

OutlinePane::OutlinePane(QWidget *parent, Activation activate)
    : QDockWidget(tr("Outline"), parent)
    , m_pTree(new QTreeWidget(this))
    , m_activate(std::move(activate))
{
    setObjectName(QStringLiteral("OutlinePane"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    setWidget(m_pTree);
    connect(m_pTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { Activate(item); });
}

void OutlinePane::SetItems(const std::vector<rms::OutlineItem> &items)
{
    const QSignalBlocker blocker(m_pTree);
    m_pTree->setUpdatesEnabled(false);
    m_pTree->clear();
    AddItems(nullptr, m_pTree, items);
    m_pTree->expandAll();
    m_pTree->setUpdatesEnabled(true);
}

void OutlinePane::Clear()
{
    m_pTree->clear();
}

void OutlinePane::SelectAt(std::uint32_t offset)
{
    QTreeWidgetItem *item = ItemAt(m_pTree->invisibleRootItem(), offset);
    const QSignalBlocker blocker(m_pTree);
    if (!item) {
        m_pTree->clearSelection();
        return;
    }
    m_pTree->setCurrentItem(item);
    m_pTree->scrollToItem(item);
}

void OutlinePane::Activate(QTreeWidgetItem *item)
{
    if (item && m_activate)
        m_activate(item->data(0, kTargetRole).toUInt());
}
