/*
 * Tests the outline pane alone, without a main frame. Items are built by hand, passed through
 * OutlineTable and set with SetItems. The pane is then checked through its model, its tree view
 * and the callback given to its constructor, which the fixture records. SelectAt picks the
 * innermost item whose range holds a byte, and Activate reports an offset back. A later SetItems
 * of the same shape updates the rows in place, while any other shape resets the model.
 */
#include "shell/OutlinePane.h"

#include "shell/OutlineModel.h"

#include <QSignalSpy>
#include <QTreeView>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using rms::OutlineItem;
using rms::OutlineKind;

// A section holding two lands, the second with a nested item, shifted by `shift` bytes.
std::vector<OutlineItem> Outline(std::uint32_t shift, const std::string &secondDetail)
{
    // The third and fourth numbers are an item's range, which SelectAt tests. The fifth and sixth
    // are its word, whose start Activate reports: 61 for this item. Every offset except the
    // section's start and word is moved by shift.
    OutlineItem inner{OutlineKind::Command, "create_object", "GOLD", 60 + shift, 70 + shift, 61 + shift, 65 + shift, {}};
    OutlineItem first{OutlineKind::Command, "create_land", "terrain_type WATER", 20 + shift, 40 + shift, 20 + shift, 31 + shift, {}};
    OutlineItem second{OutlineKind::Command, "create_land", secondDetail, 40 + shift, 80 + shift, 41 + shift, 52 + shift, {inner}};
    OutlineItem section{OutlineKind::Section, "<LAND_GENERATION>", "", 0, 90 + shift, 0, 17, {first, second}};
    return {section};
}

class OutlinePaneTest : public ::testing::Test {
protected:
    // The callback stores the offset that the pane reports on activation.
    OutlinePaneTest()
        : pane(nullptr, [this](std::uint32_t offset) { activated = offset; })
    {
    }

    QModelIndex Current() const { return pane.Tree()->currentIndex(); }
    QModelIndex At(int row, const QModelIndex &parent = {}) const { return pane.Model()->index(row, 0, parent); }
    QString Text(const QModelIndex &index) const { return pane.Model()->data(index).toString(); }

    OutlinePane pane;
    // Stays empty until the pane calls back, so a test can tell "never reported" from offset 0.
    std::optional<std::uint32_t> activated;
};

}  // namespace

TEST_F(OutlinePaneTest, SelectsTheInnermostItemHoldingTheByteAndActivatesItsWord)
{
    // OutlineTable turns the nested items into the compact form that SetItems takes.
    pane.SetItems(OutlineTable(Outline(0, "terrain_type FOREST")));
    const QModelIndex section = At(0);
    ASSERT_TRUE(section.isValid());
    ASSERT_EQ(pane.Model()->rowCount(section), 2);
    EXPECT_EQ(Text(At(1, section)), "create_land  terrain_type FOREST");
    EXPECT_EQ(At(0, At(1, section)).parent(), At(1, section));
    EXPECT_TRUE(pane.Tree()->isExpanded(At(1, section))) << "shown expanded";

    const struct {
        std::uint32_t offset;
        QModelIndex expected;
    } cases[] = {
        {5, section},
        {25, At(0, section)},
        {40, At(0, section)},  // where two touch, the first holds it
        {41, At(1, section)},
        {65, At(0, At(1, section))},
        {85, section},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        pane.SelectAt(c.offset);
        EXPECT_EQ(Current(), c.expected);
    }
    // Offset 95 is past the section's end at 90, so no item is selected.
    pane.SelectAt(95);
    EXPECT_FALSE(pane.Tree()->selectionModel()->hasSelection()) << "past every item";
    EXPECT_FALSE(activated) << "selecting reports nothing";

    pane.Activate(At(0, At(1, section)));
    // Activation reports the start of the item's word, 61, and not the start of its range, 60.
    EXPECT_EQ(activated, 61u);
}

TEST_F(OutlinePaneTest, AnOutlineOfTheSameShapeMovesThePlacesAndRelabelsInPlace)
{
    pane.SetItems(OutlineTable(Outline(0, "terrain_type FOREST")));
    // Persistent indexes show whether the rows survive: after a reset they would become invalid.
    const QPersistentModelIndex second = At(1, At(0));
    const QPersistentModelIndex inner = At(0, second);
    QSignalSpy resets(pane.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(pane.Model(), &QAbstractItemModel::dataChanged);

    // Same shape, shifted by 100 and with one new detail. The rows must stay; only the second
    // land's text changes, and all places move.
    pane.SetItems(OutlineTable(Outline(100, "terrain_type DIRT")));
    EXPECT_EQ(resets.count(), 0) << "the items stay";
    ASSERT_EQ(changes.count(), 1) << "only the changed label is reported";
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>(), QModelIndex(second));
    EXPECT_EQ(Text(second), "create_land  terrain_type DIRT");
    // Offset 165 lies in the nested item's new range, 160 to 170.
    pane.SelectAt(165);
    EXPECT_EQ(Current(), QModelIndex(inner)) << "at the new places";
    pane.Activate(second);
    // The second land's word now starts at 41 + 100 = 141.
    EXPECT_EQ(activated, 141u);

    // Another shape is shown anew.
    std::vector<OutlineItem> fewer = Outline(0, "terrain_type FOREST");
    // Dropping the second land changes the shape, so the model is reset once.
    fewer[0].children.pop_back();
    pane.SetItems(OutlineTable(fewer));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(pane.Model()->rowCount(At(0)), 1);
    EXPECT_EQ(Text(At(0, At(0))), "create_land  terrain_type WATER");
    // Offset 65 was inside the dropped land; now only the section, from 0 to 90, holds it.
    pane.SelectAt(65);
    EXPECT_EQ(Current(), At(0));
    pane.Clear();
    // Clear empties the model, and a later SelectAt finds nothing to select.
    EXPECT_EQ(pane.Model()->rowCount(), 0);
    pane.SelectAt(5);
    EXPECT_FALSE(Current().isValid());
}

// The compact form knows each item's parent and children from the order of
// the places alone, and keeps each distinct label and detail once: items
// without children between parents, the last item a parent, and texts that
// differ only in an empty detail all come back as given.
TEST_F(OutlinePaneTest, EveryItemComesBackUnderItsParentWithItsOwnTexts)
{
    // All offsets are zero: this test checks only parents, rows and texts.
    const auto item = [](const char *label, const char *detail, std::vector<OutlineItem> children = {}) {
        return OutlineItem{OutlineKind::Command, label, detail, 0, 0, 0, 0, std::move(children)};
    };
    // Labels and details repeat; childless items sit between parents; the last item has children;
    // and "create_land" appears with an empty detail and with the detail "create_land".
    const std::vector<OutlineItem> items = {
        item("<LAND_GENERATION>", "",
             {item("create_land", ""), item("start_random", "", {item("percent_chance 50", ""), item("percent_chance 50", "", {item("create_land", "terrain_type WATER")})}),
              item("create_land", "terrain_type WATER"), item("create_land", "create_land"),
              item("if TINY_MAP", "", {item("create_land", "")})}),
        item("<OBJECTS_GENERATION>", ""),
        item("<ELEVATION_GENERATION>", "", {item("create_elevation", "", {item("create_elevation", "number_of_tiles 9")})}),
    };
    pane.SetItems(OutlineTable(items));

    // Walks the items and the model side by side.
    std::vector<std::pair<const std::vector<OutlineItem> *, QModelIndex>> pending{{&items, QModelIndex()}};
    int visited = 0;
    while (!pending.empty()) {
        const auto [children, parent] = pending.back();
        pending.pop_back();
        ASSERT_EQ(pane.Model()->rowCount(parent), static_cast<int>(children->size())) << Text(parent).toStdString();
        for (std::size_t row = 0; row < children->size(); ++row) {
            const OutlineItem &expected = (*children)[row];
            const QModelIndex index = At(static_cast<int>(row), parent);
            SCOPED_TRACE(expected.label + " at row " + std::to_string(row));
            EXPECT_EQ(index.parent(), parent);
            EXPECT_EQ(index.row(), static_cast<int>(row));
            const QString text = QString::fromStdString(expected.detail.empty() ? expected.label
                                                                                : expected.label + "  " + expected.detail);
            EXPECT_EQ(Text(index), text);
            pending.emplace_back(&expected.children, index);
            ++visited;
        }
    }
    // The items above count 14 in all: 10 under the land section, 1 objects section, and 3 in the
    // elevation section.
    EXPECT_EQ(visited, 14);
}

// As many items, but one under another parent: the rows of the old shape
// would be wrong, so the outline is shown anew.
TEST_F(OutlinePaneTest, AnItemMovedUnderAnotherParentIsANewShape)
{
    const std::vector<OutlineItem> items = Outline(0, "terrain_type FOREST");
    pane.SetItems(OutlineTable(items));
    QSignalSpy resets(pane.Model(), &QAbstractItemModel::modelReset);
    std::vector<OutlineItem> moved = items;
    // The nested item moves from the second land to the first, so the count stays at four but the
    // parents differ.
    moved[0].children[0].children = moved[0].children[1].children;
    moved[0].children[1].children.clear();

    pane.SetItems(OutlineTable(moved));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(pane.Model()->rowCount(At(0, At(0))), 1);
    EXPECT_EQ(pane.Model()->rowCount(At(1, At(0))), 0);
    EXPECT_EQ(Text(At(0, At(0, At(0)))), "create_object  GOLD");
}

// A very large outline opens only its top level, so that showing it does not
// lay out every row; a small one opens fully.
TEST_F(OutlinePaneTest, AVeryLargeOutlineOpensOnlyItsTopLevel)
{
    const struct {
        int blocks;
        bool opensFully;
    } cases[] = {{100, true}, {5000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blocks);
        OutlineItem section{OutlineKind::Section, "<OBJECTS_GENERATION>", "", 0, 0, 0, 20, {}};
        for (int i = 0; i < c.blocks; ++i) {
            // Each block takes ten bytes, starting at 20, with one percent_chance branch inside
            // it.
            const auto at = static_cast<std::uint32_t>(20 + 10 * i);
            OutlineItem branch{OutlineKind::Chance, "percent_chance 50", "", at, at + 10, at, at + 5, {}};
            section.children.push_back({OutlineKind::Random, "start_random", "", at, at + 10, at, at + 5, {branch}});
        }
        pane.SetItems(OutlineTable({section}));
        EXPECT_TRUE(pane.Tree()->isExpanded(At(0)));
        EXPECT_EQ(pane.Tree()->isExpanded(At(c.blocks - 1, At(0))), c.opensFully);
        // Scrolling to the bottom and grabbing lays out and paints the tree at both sizes.
        pane.Tree()->scrollToBottom();
        EXPECT_FALSE(pane.Tree()->grab().isNull());
    }
}
