#include "shell/OutlinePane.h"

#include "framework/AnsiCodePage.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

QString Label(const rms::OutlineItem &item)
{
    QString label = AnsiToUnicode(QByteArrayView(item.label));
    if (!item.detail.empty())
        label += QStringLiteral("  ") + AnsiToUnicode(QByteArrayView(item.detail));
    return label;
}

// Items made apart from the tree and handed to it in one go: the tree then
// lays out once, not once per item.
QList<QTreeWidgetItem *> MakeItems(const std::vector<rms::OutlineItem> &items)
{
    QList<QTreeWidgetItem *> made;
    made.reserve(static_cast<qsizetype>(items.size()));
    for (const rms::OutlineItem &item : items) {
        auto *node = new QTreeWidgetItem(QStringList{Label(item)});
        node->addChildren(MakeItems(item.children));
        made.push_back(node);
    }
    return made;
}

bool SameShape(const std::vector<rms::OutlineItem> &a, const std::vector<rms::OutlineItem> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto &x, const auto &y) {
               return SameShape(x.children, y.children);
           });
}

void Relabel(QTreeWidgetItem *parent, const std::vector<rms::OutlineItem> &shown,
             const std::vector<rms::OutlineItem> &items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        QTreeWidgetItem *node = parent->child(static_cast<int>(i));
        if (shown[i].label != items[i].label || shown[i].detail != items[i].detail)
            node->setText(0, Label(items[i]));
        Relabel(node, shown[i].children, items[i].children);
    }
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

void OutlinePane::SetItems(std::vector<rms::OutlineItem> items)
{
    const QSignalBlocker blocker(m_pTree);
    if (SameShape(m_items, items)) {
        Relabel(m_pTree->invisibleRootItem(), m_items, items);
    } else {
        m_pTree->setUpdatesEnabled(false);
        m_pTree->clear();
        m_pTree->addTopLevelItems(MakeItems(items));
        m_pTree->expandAll();
        m_pTree->setUpdatesEnabled(true);
    }
    m_items = std::move(items);
}

void OutlinePane::Clear()
{
    m_pTree->clear();
    m_items.clear();
}

void OutlinePane::SelectAt(std::uint32_t offset)
{
    // The innermost item whose range holds the offset: at each level the
    // first such item, found by halving, as the items follow the text.
    QTreeWidgetItem *item = nullptr;
    QTreeWidgetItem *parent = m_pTree->invisibleRootItem();
    const std::vector<rms::OutlineItem> *level = &m_items;
    for (;;) {
        auto holder = std::upper_bound(level->begin(), level->end(), offset,
                                       [](std::uint32_t at, const rms::OutlineItem &i) { return at < i.begin; });
        while (holder != level->begin() && std::prev(holder)->end >= offset)
            --holder;
        if (holder == level->end() || holder->begin > offset || holder->end < offset)
            break;
        parent = parent->child(static_cast<int>(holder - level->begin()));
        item = parent;
        level = &holder->children;
    }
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
    if (!item || !m_activate)
        return;
    std::vector<int> path;
    for (QTreeWidgetItem *at = item; at; at = at->parent())
        path.push_back(at->parent() ? at->parent()->indexOfChild(at) : m_pTree->indexOfTopLevelItem(at));
    const std::vector<rms::OutlineItem> *level = &m_items;
    const rms::OutlineItem *found = nullptr;
    for (auto index = path.rbegin(); index != path.rend(); ++index) {
        if (*index < 0 || static_cast<size_t>(*index) >= level->size())
            return;
        found = &(*level)[static_cast<size_t>(*index)];
        level = &found->children;
    }
    if (found)
        m_activate(found->selectionBegin);
}
