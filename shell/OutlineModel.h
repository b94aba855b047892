#pragma once

#include "shell/OutlineTable.h"

#include <QAbstractItemModel>

#include <cstddef>
#include <cstdint>

// A script's outline as a model for a tree view, read straight from its
// compact table: an index is a place number. The outline of a large script
// has tens of thousands of items; a widget item apiece would cost several
// times their own size. A new outline of the same shape (the usual case
// while typing inside a statement) keeps every index and reports only the
// labels that changed.
class OutlineModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // True when the items were replaced in place, false when the model was
    // reset (a new shape).
    bool SetItems(OutlineTable items);
    void Clear();
    // The number of items at every level.
    std::size_t ItemCount() const { return m_table.Size(); }

    const OutlineTable::Entry *ItemAt(const QModelIndex &index) const;
    // The innermost item whose range holds the byte; invalid when none does.
    QModelIndex IndexAt(std::uint32_t offset) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QModelIndex IndexOf(std::size_t place) const;
    QString Label(const OutlineTable::Entry &entry) const;

    OutlineTable m_table;
};
