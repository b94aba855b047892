#include "shell/OutlinePane.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using rms::OutlineItem;
using rms::OutlineKind;

// A section holding two lands, the second with a nested item, shifted by `shift` bytes.
std::vector<OutlineItem> Outline(std::uint32_t shift, const std::string &secondDetail)
{
    OutlineItem inner{OutlineKind::Command, "create_object", "GOLD", 60 + shift, 70 + shift, 61 + shift, 65 + shift, {}};
    OutlineItem first{OutlineKind::Command, "create_land", "terrain_type WATER", 20 + shift, 40 + shift, 20 + shift, 31 + shift, {}};
    OutlineItem second{OutlineKind::Command, "create_land", secondDetail, 40 + shift, 80 + shift, 41 + shift, 52 + shift, {inner}};
    OutlineItem section{OutlineKind::Section, "<LAND_GENERATION>", "", 0, 90 + shift, 0, 17, {first, second}};
    return {section};
}

class OutlinePaneTest : public ::testing::Test {
protected:
    OutlinePaneTest()
        : pane(nullptr, [this](std::uint32_t offset) { activated = offset; })
    {
    }

    QTreeWidgetItem *Current() const { return pane.Tree()->currentItem(); }

    OutlinePane pane;
    std::optional<std::uint32_t> activated;
};

}  // namespace

TEST_F(OutlinePaneTest, SelectsTheInnermostItemHoldingTheByteAndActivatesItsWord)
{
    pane.SetItems(Outline(0, "terrain_type FOREST"));
    QTreeWidgetItem *section = pane.Tree()->topLevelItem(0);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->childCount(), 2);
    EXPECT_EQ(section->child(1)->text(0), "create_land  terrain_type FOREST");

    const struct {
        std::uint32_t offset;
        QTreeWidgetItem *expected;
    } cases[] = {
        {5, section},
        {25, section->child(0)},
        {40, section->child(0)},  // where two touch, the first holds it
        {41, section->child(1)},
        {65, section->child(1)->child(0)},
        {85, section},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offset);
        pane.SelectAt(c.offset);
        EXPECT_EQ(Current(), c.expected);
    }
    pane.SelectAt(95);
    EXPECT_TRUE(pane.Tree()->selectedItems().isEmpty()) << "past every item";
    EXPECT_FALSE(activated) << "selecting reports nothing";

    pane.Activate(section->child(1)->child(0));
    EXPECT_EQ(activated, 61u);
}

TEST_F(OutlinePaneTest, AnOutlineOfTheSameShapeMovesThePlacesAndRelabelsInPlace)
{
    pane.SetItems(Outline(0, "terrain_type FOREST"));
    QTreeWidgetItem *second = pane.Tree()->topLevelItem(0)->child(1);
    QTreeWidgetItem *inner = second->child(0);

    pane.SetItems(Outline(100, "terrain_type DIRT"));
    ASSERT_EQ(pane.Tree()->topLevelItem(0)->child(1), second) << "the items stay";
    EXPECT_EQ(second->text(0), "create_land  terrain_type DIRT");
    pane.SelectAt(165);
    EXPECT_EQ(Current(), inner) << "at the new places";
    pane.Activate(second);
    EXPECT_EQ(activated, 141u);

    // Another shape is shown anew.
    std::vector<OutlineItem> fewer = Outline(0, "terrain_type FOREST");
    fewer[0].children.pop_back();
    pane.SetItems(fewer);
    ASSERT_EQ(pane.Tree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(pane.Tree()->topLevelItem(0)->child(0)->text(0), "create_land  terrain_type WATER");
    pane.SelectAt(65);
    EXPECT_EQ(Current(), pane.Tree()->topLevelItem(0));
    pane.Clear();
    EXPECT_EQ(pane.Tree()->topLevelItemCount(), 0);
    pane.SelectAt(5);
    EXPECT_EQ(Current(), nullptr);
}
