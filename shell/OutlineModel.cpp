/*
 * Serves an OutlineTable to Qt views; each index's internal id is its place in the table, so
 * parent, row and data lookups go straight to the table. SetItems either resets the model for a
 * new shape or swaps the table in place. In the second case it emits dataChanged only for the
 * items whose label or detail differs. Clear is SetItems with an empty table.
 */
#include "shell/OutlineModel.h"

#include "framework/AnsiCodePage.h"

#include <utility>
#include <vector>

bool OutlineModel::SetItems(OutlineTable items)
{
    // A different shape means rows moved or changed in number, so views must rebuild, as indexes
    // into the old table would point at other items.
    if (!m_table.SameShape(items)) {
        beginResetModel();
        m_table = std::move(items);
        endResetModel();
        return false;
    }
    // The places are laid out the same for the same shape: old and new items
    // pair up place by place.
    std::vector<std::size_t> relabelled;
    // Typing inside one statement usually changes a single label, which yields a single
    // dataChanged instead of a relayout.
    for (std::size_t place = 0; place < items.Size(); ++place) {
        const OutlineTable::Entry &was = m_table.At(place);
        const OutlineTable::Entry &is = items.At(place);
        if (m_table.Label(was) != items.Label(is) || m_table.Detail(was) != items.Detail(is))
            relabelled.push_back(place);
    }
    // The table is replaced before the signals, so views that re-read a changed index see the new
    // text.
    m_table = std::move(items);
    for (const std::size_t place : relabelled) {
        const QModelIndex changed = IndexOf(place);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
    return true;
}

void OutlineModel::Clear()
{
    SetItems(OutlineTable());
}

QModelIndex OutlineModel::IndexOf(std::size_t place) const
{
    // Storing the place as the internal id lets ItemAt reach the entry without a search.
    return createIndex(m_table.RowOf(place), 0, static_cast<quintptr>(place));
}

QString OutlineModel::Label(const OutlineTable::Entry &entry) const
{
    const std::string_view label = m_table.Label(entry);
    const std::string_view detail = m_table.Detail(entry);
    // Label and detail are code-page bytes; a detail follows the label after two spaces.
    QString text = AnsiToUnicode(QByteArrayView(label.data(), static_cast<qsizetype>(label.size())));
    if (!detail.empty())
        text += QStringLiteral("  ") + AnsiToUnicode(QByteArrayView(detail.data(), static_cast<qsizetype>(detail.size())));
    return text;
}

const OutlineTable::Entry *OutlineModel::ItemAt(const QModelIndex &index) const
{
    // Rejects indexes of other models, and places past the table, such as one held across a reset
    // to a smaller outline.
    if (!index.isValid() || index.model() != this || index.internalId() >= m_table.Size())
        return nullptr;
    return &m_table.At(index.internalId());
}

QModelIndex OutlineModel::IndexAt(std::uint32_t offset) const
{
    const int place = m_table.PlaceAt(offset);
    return place < 0 ? QModelIndex() : IndexOf(static_cast<std::size_t>(place));
}

QModelIndex OutlineModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    // A parent's children are one run starting at firstChild, so row r is place firstChild + r;
    // top-level row r is place r.
    const std::size_t first = parent.isValid() ? m_table.At(parent.internalId()).firstChild : 0;
    return IndexOf(first + static_cast<std::size_t>(row));
}

QModelIndex OutlineModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const int parent = m_table.ParentOf(child.internalId());
    return parent < 0 ? QModelIndex() : IndexOf(static_cast<std::size_t>(parent));
}

int OutlineModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_table.TopCount());
    // Only column 0 has children.
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(m_table.ChildCount(parent.internalId()));
}

int OutlineModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const
{
    const OutlineTable::Entry *item = ItemAt(index);
    if (!item || role != Qt::DisplayRole)
        return {};
    return Label(*item);
}
