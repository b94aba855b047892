#pragma once

#include "language/Outline.h"

#include <QAbstractItemModel>

#include <cstddef>
#include <cstdint>
#include <vector>

// A script's outline as a model for a tree view, read straight from the
// language core's items. The outline of a large script has tens of thousands
// of items; a widget item apiece would cost several times their own size.
// A new outline of the same shape (the usual case while typing inside a
// statement) keeps every index and reports only the labels that changed.
class OutlineModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // True when the items were replaced in place, false when the model was
    // reset (a new shape).
    bool SetItems(std::vector<rms::OutlineItem> items);
    void Clear();
    // The number of items at every level.
    std::size_t ItemCount() const { return m_places.size(); }

    const rms::OutlineItem *ItemAt(const QModelIndex &index) const;
    // The innermost item whose range holds the byte; invalid when none does.
    QModelIndex IndexAt(std::uint32_t offset) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // Every item, each one's children in one run, so that an index is a
    // place number and a row under a parent is found by adding.
    struct Place {
        const rms::OutlineItem *item = nullptr;
        int parent = -1;  // its parent's place, -1 at the top
        int row = 0;
        int firstChild = 0;  // the place of its first child
    };

    void Lay();
    QModelIndex IndexOf(int place) const;

    std::vector<rms::OutlineItem> m_items;
    std::vector<Place> m_places;
};
