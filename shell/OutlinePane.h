#pragma once

#include "shell/OutlineTable.h"

#include <QDockWidget>

#include <cstdint>
#include <functional>

class OutlineModel;
class QModelIndex;
class QTreeView;

// The Outline pane: a dock showing a script's sections, their commands with
// what identifies them, random blocks with their branches and if branches.
// Activating an item (a click, a double click or Enter) reports its place;
// the item that holds the caret can be selected without reporting anything.
// A new outline of the same shape (the
// usual case while typing inside a statement) only moves the places and
// relabels the items that changed, instead of building the tree anew, which
// takes long for a large script.
class OutlinePane : public QDockWidget {
public:
    using Activation = std::function<void(std::uint32_t offset)>;

    OutlinePane(QWidget *parent, Activation activate);

    void SetItems(OutlineTable items);
    void Clear();
    // Selects the innermost item whose range holds the byte.
    void SelectAt(std::uint32_t offset);

    QTreeView *Tree() const { return m_pTree; }
    OutlineModel *Model() const { return m_pModel; }
    // Activates an item as a double click or Enter would.
    void Activate(const QModelIndex &index);

private:
    OutlineModel *m_pModel;
    QTreeView *m_pTree;
    Activation m_activate;
};
