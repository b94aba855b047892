#include "shell/OutlineModel.h"

#include "framework/AnsiCodePage.h"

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

bool SameShape(const std::vector<rms::OutlineItem> &a, const std::vector<rms::OutlineItem> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto &x, const auto &y) {
               return SameShape(x.children, y.children);
           });
}

bool SameLabel(const rms::OutlineItem &a, const rms::OutlineItem &b)
{
    return a.label == b.label && a.detail == b.detail;
}

}  // namespace

bool OutlineModel::SetItems(std::vector<rms::OutlineItem> items)
{
    if (!SameShape(m_items, items)) {
        beginResetModel();
        m_items = std::move(items);
        Lay();
        endResetModel();
        return false;
    }
    // The places are laid out the same for the same shape: old and new items
    // pair up place by place.
    std::vector<int> relabelled;
    const std::vector<Place> old = m_places;
    m_items.swap(items);
    Lay();
    for (size_t place = 0; place < m_places.size(); ++place) {
        if (!SameLabel(*old[place].item, *m_places[place].item))
            relabelled.push_back(static_cast<int>(place));
    }
    for (const int place : relabelled) {
        const QModelIndex changed = IndexOf(place);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    return true;
}

void OutlineModel::Clear()
{
    SetItems({});
}

void OutlineModel::Lay()
{
    m_places.clear();
    for (size_t row = 0; row < m_items.size(); ++row)
        m_places.push_back({&m_items[row], -1, static_cast<int>(row), 0});
    // Each place in turn appends its children as one run.
    for (size_t place = 0; place < m_places.size(); ++place) {
        const std::vector<rms::OutlineItem> &children = m_places[place].item->children;
        m_places[place].firstChild = static_cast<int>(m_places.size());
        for (size_t row = 0; row < children.size(); ++row)
            m_places.push_back({&children[row], static_cast<int>(place), static_cast<int>(row), 0});
    }
}

QModelIndex OutlineModel::IndexOf(int place) const
{
    return createIndex(m_places[static_cast<size_t>(place)].row, 0, static_cast<quintptr>(place));
}

const rms::OutlineItem *OutlineModel::ItemAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.internalId() >= m_places.size())
        return nullptr;
    return m_places[index.internalId()].item;
}

QModelIndex OutlineModel::IndexAt(std::uint32_t offset) const
{
    // At each level the first item whose range holds the offset, found by
    // halving, as the items follow the text.
    int found = -1;
    int first = 0;  // the place of the level's first item
    const std::vector<rms::OutlineItem> *level = &m_items;
    for (;;) {
        auto holder = std::upper_bound(level->begin(), level->end(), offset,
                                       [](std::uint32_t at, const rms::OutlineItem &i) { return at < i.begin; });
        while (holder != level->begin() && std::prev(holder)->end >= offset)
            --holder;
        if (holder == level->end() || holder->begin > offset || holder->end < offset)
            break;
        found = first + static_cast<int>(holder - level->begin());
        first = m_places[static_cast<size_t>(found)].firstChild;
        level = &holder->children;
    }
    return found < 0 ? QModelIndex() : IndexOf(found);
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    const int first = parent.isValid() ? m_places[parent.internalId()].firstChild : 0;
    return IndexOf(first + row);
}

QModelIndex OutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int parent = m_places[child.internalId()].parent;
    return parent < 0 ? QModelIndex() : IndexOf(parent);
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_items.size());
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(m_places[parent.internalId()].item->children.size());
}

int OutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    const rms::OutlineItem *item = ItemAt(index);
    if (!item || role != Qt::DisplayRole)
        return {};
    return Label(*item);
}
