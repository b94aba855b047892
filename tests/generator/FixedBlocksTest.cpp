/*
 * Checks the generator's fixed text blocks in two ways. A parameterised table pins each block's
 * size, line count, CRLF size, create_object count, first line and ending, and requires printable
 * ASCII without tabs, carriage returns or trailing blanks. A small line parser then turns the
 * StandardResources, ExtraResources and Fish blocks into object definitions and compares them with
 * tables built by Expected(). Parser and tables share AddAttribute, so spacing and keyword order
 * do not matter; what must match is the keyword–value pairs, the object order and the map-size
 * condition of each object.
 */
#include "generator/FixedBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row per block: characters and lines count the block as stored with bare line feeds, and
// bytesWithCrLf is its size once each line feed becomes CRLF, i.e. characters + lines (3501 + 163
// = 3664 for StandardResources).
struct BlockCase {
    const char *name;
    std::string_view (*block)();
    std::size_t characters;
    std::size_t lines;
    std::size_t bytesWithCrLf;
    std::size_t objects;  // create_object definitions
    // Text before the first line feed; the empty value for ExtraResources means that block starts
    // with a line feed.
    std::string_view firstLine;
    std::string_view ending;
};

// gtest uses this overload to name the row in failure output instead of dumping its bytes.
void PrintTo(const BlockCase &row, std::ostream *out)
{
    *out << row.name;
}

const BlockCase kBlocks[] = {
    {"StandardResources", StandardResourcesBlock, 3501, 163, 3664, 13, "/* NEAR FORAGE */", "}\n\n"},
    {"ExtraResources", ExtraResourcesBlock, 4602, 214, 4816, 15, "", "endif\n\n"},
    {"Fish", FishBlock, 1174, 49, 1223, 6, "create_object DORADO", "}\n\n"},
    {"Connection", ConnectionBlock, 372, 13, 385, 0,
     "create_connect_all_players_land /* or create_connect_teams_lands or create_connect_all_lands */", "}\n\n"},
};

// Resumes the search one character after each hit, so overlapping matches would each count; the
// trailing space in "create_object " keeps longer words such as "create_objects" from matching.
std::size_t Occurrences(std::string_view text, std::string_view word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

class FixedBlocks : public testing::TestWithParam<BlockCase> { };

TEST_P(FixedBlocks, HaveTheStatedSizeAndShape)
{
    const BlockCase &row = GetParam();
    const std::string_view text = row.block();
    EXPECT_EQ(text.size(), row.characters);
    const auto lineFeeds = static_cast<std::size_t>(std::ranges::count(text, '\n'));
    EXPECT_EQ(lineFeeds, row.lines);
    // Each line feed gains one carriage return in the written file, so size plus line feeds must
    // equal the CRLF size.
    EXPECT_EQ(text.size() + lineFeeds, row.bytesWithCrLf);
    EXPECT_EQ(Occurrences(text, "create_object "), row.objects);
    EXPECT_EQ(text.substr(0, text.find('\n')), row.firstLine);
    EXPECT_TRUE(text.ends_with(row.ending));
    // Together with the ending check, this leaves exactly one blank line at the end of each block.
    EXPECT_FALSE(text.ends_with("\n\n\n"));
}

TEST_P(FixedBlocks, HoldOnlyPlainAsciiLinesWithoutTrailingBlanks)
{
    const std::string_view text = GetParam().block();
    EXPECT_EQ(text.find('\t'), std::string_view::npos);
    EXPECT_EQ(text.find('\r'), std::string_view::npos);
    EXPECT_EQ(text.find(" \n"), std::string_view::npos);
    // Only line feeds and codes from space to tilde (0x20–0x7E) pass, which excludes every control
    // character and non-ASCII byte.
    EXPECT_TRUE(std::ranges::all_of(text, [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
}

INSTANTIATE_TEST_SUITE_P(Generator, FixedBlocks, testing::ValuesIn(kBlocks),
                         [](const auto &info) { return info.param.name; });

// One create_object definition: its name, the map-size condition it stands
// in, and its attribute lines as keyword and value (empty for a bare keyword).
struct ObjectDefinition {
    std::string name;
    std::string condition;
    std::map<std::string, std::string> attributes;

    // The defaulted comparison checks name, condition and the whole attribute map, so the vectors
    // compared below must match element by element in order.
    bool operator==(const ObjectDefinition &) const = default;
};

void PrintTo(const ObjectDefinition &object, std::ostream *out)
{
    *out << object.name << " [" << object.condition << "]";
    for (const auto &[key, value] : object.attributes)
        *out << " " << key << "=" << value;
}

void AddAttribute(std::map<std::string, std::string> &attributes, std::string_view line)
{
    // Only the first two words count: "  number_of_objects 6" gives key "number_of_objects" and
    // value "6", a bare keyword gets an empty value, later words are dropped, a blank line adds
    // nothing and a repeated keyword keeps the last value.
    std::istringstream words{std::string(line)};
    std::string key;
    std::string value;
    words >> key >> value;
    if (!key.empty())
        attributes[key] = value;
}

// Line-by-line state machine: an "if " line sets the condition until "endif", a create_object line
// starts a new object, and lines between a bare "{" and "}" become attributes of the last object.
// "{", "}" and "endif" must be the whole line, so an indented brace would not be seen; other lines
// outside braces are skipped.
std::vector<ObjectDefinition> Definitions(std::string_view block)
{
    std::vector<ObjectDefinition> objects;
    std::istringstream lines{std::string(block)};
    std::string condition;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        // For create_object lines, 14 is the length of "create_object "; the name runs to the next
        // space, or to the end of the line when find returns npos, since substr clamps the
        // oversized count ("create_object DORADO" gives "DORADO").
        if (line.starts_with("if "))
            condition = line.substr(3);
        else if (line == "endif")
            condition.clear();
        else if (line.starts_with("create_object "))
            objects.push_back({line.substr(14, line.find(' ', 14) - 14), condition, {}});
        else if (line == "{")
            inside = true;
        else if (line == "}")
            inside = false;
        else if (inside)
            AddAttribute(objects.back().attributes, line);
    }
    return objects;
}

// An object as the tables of the block describe it; `common` holds what every
// object of the block carries.
ObjectDefinition Expected(const char *name, const char *condition, std::string_view attributes, std::string_view common)
{
    // Items are split on commas and passed to AddAttribute, whose word reading skips the space
    // after each comma; common is added after the object's own items, so on a shared keyword the
    // common value is kept.
    ObjectDefinition object{name, condition, {}};
    for (std::string_view list : {attributes, common}) {
        std::istringstream items{std::string(list)};
        for (std::string item; std::getline(items, item, ',');)
            AddAttribute(object.attributes, item);
    }
    return object;
}

TEST(FixedBlockObjects, StandardResourcesPlaceTheTabledObjectsByEveryPlayer)
{
    const char *common = "set_gaia_object_only, set_place_for_every_player";
    const char *near = "min_distance_group_placement 7, max_distance_to_other_zones 7, set_tight_grouping";
    // Order matters: the three GOLD rows, for example, must appear as in the block, at distance
    // ranges 12–16, 18–26 and 25–35.
    const std::vector<ObjectDefinition> expected{
        Expected("FORAGE", "", "number_of_objects 6, group_placement_radius 3, set_tight_grouping, min_distance_to_players 10, max_distance_to_players 12, min_distance_group_placement 6", common),
        Expected("GOLD", "", std::string("number_of_objects 7, group_placement_radius 3, min_distance_to_players 12, max_distance_to_players 16, ") + near, common),
        Expected("GOLD", "", std::string("number_of_objects 4, group_placement_radius 3, min_distance_to_players 18, max_distance_to_players 26, ") + near, common),
        Expected("GOLD", "", std::string("number_of_objects 4, group_placement_radius 3, min_distance_to_players 25, max_distance_to_players 35, ") + near, common),
        Expected("STONE", "", std::string("number_of_objects 5, group_placement_radius 2, min_distance_to_players 14, max_distance_to_players 18, ") + near, common),
        Expected("STONE", "", std::string("number_of_objects 4, group_placement_radius 2, min_distance_to_players 20, max_distance_to_players 26, ") + near, common),
        Expected("SHEEP", "", "number_of_objects 4, set_loose_grouping, min_distance_to_players 10, max_distance_to_players 12", common),
        Expected("SHEEP", "", "number_of_objects 2, number_of_groups 2, set_loose_grouping, min_distance_to_players 14, max_distance_to_players 30", common),
        Expected("DEER", "", "number_of_objects 4, group_variance 1, group_placement_radius 3, set_loose_grouping, min_distance_to_players 14, max_distance_to_players 30", common),
        Expected("BOAR", "", "number_of_objects 1, set_loose_grouping, min_distance_to_players 16, max_distance_to_players 22", common),
        Expected("BOAR", "", "number_of_objects 1, min_distance_to_players 16, max_distance_to_players 22", common),
        Expected("OAKTREE", "", "number_of_objects 2, min_distance_to_players 4, max_distance_to_players 5, min_distance_group_placement 2", common),
        Expected("OAKTREE", "", "number_of_objects 3, min_distance_to_players 6, max_distance_to_players 8, min_distance_group_placement 2", common),
    };
    EXPECT_EQ(Definitions(StandardResourcesBlock()), expected);
}

TEST(FixedBlockObjects, ExtraResourcesPlaceTheTabledObjectsByMapSize)
{
    const char *common = "set_tight_grouping, set_gaia_object_only, min_distance_to_players 40, min_distance_group_placement 9";
    std::vector<ObjectDefinition> expected;
    const char *forageSizes[] = {"LARGE_MAP", "HUGE_MAP", "GIGANTIC_MAP"};
    // FORAGE appears only under the three largest sizes, with 1, 2 and 3 groups.
    for (int i = 0; i < 3; ++i)
        expected.push_back(Expected("FORAGE", forageSizes[i], "number_of_groups " + std::to_string(i + 1) + ", number_of_objects 5, group_placement_radius 3, max_distance_to_players 120", common));
    const char *sizes[] = {"TINY_MAP", "SMALL_MAP", "MEDIUM_MAP", "LARGE_MAP", "HUGE_MAP", "GIGANTIC_MAP"};
    const int goldGroups[] = {2, 2, 3, 3, 4, 5};
    const int goldObjects[] = {3, 3, 3, 3, 4, 4};
    // group_variance 1 is added from MEDIUM_MAP on (i >= 2); for i = 4, HUGE_MAP, this gives 4
    // groups of 4 objects with variance.
    for (int i = 0; i < 6; ++i)
        expected.push_back(Expected("GOLD", sizes[i], "number_of_groups " + std::to_string(goldGroups[i]) + ", number_of_objects " + std::to_string(goldObjects[i]) + ", group_placement_radius 2" + (i >= 2 ? ", group_variance 1" : ""), common));
    const int stoneGroups[] = {1, 1, 2, 3, 4, 5};
    // STONE keeps 4 objects and variance at every size; only the group count grows, from 1 on
    // TINY_MAP to 5 on GIGANTIC_MAP.
    for (int i = 0; i < 6; ++i)
        expected.push_back(Expected("STONE", sizes[i], "number_of_groups " + std::to_string(stoneGroups[i]) + ", number_of_objects 4, group_variance 1, group_placement_radius 2", common));
    EXPECT_EQ(Definitions(ExtraResourcesBlock()), expected);
}

TEST(FixedBlockObjects, FishBlockPlacesTheTabledFish)
{
    // Every fish carries these two keywords; the two MARLIN definitions share all their attributes
    // and differ only by name.
    const char *common = "set_scaling_to_map_size, set_gaia_object_only";
    const char *marlin = "number_of_groups 5, number_of_objects 1, min_distance_group_placement 10, max_distance_to_other_zones 7";
    const std::vector<ObjectDefinition> expected{
        Expected("DORADO", "", "number_of_objects 10, max_distance_to_other_zones 4", common),
        Expected("TUNA", "", "number_of_objects 9, max_distance_to_other_zones 4", common),
        Expected("SNAPPER", "", "number_of_objects 9, max_distance_to_other_zones 4", common),
        Expected("SHORE_FISH", "", "number_of_objects 30, min_distance_group_placement 3", common),
        Expected("MARLIN1", "", marlin, common),
        Expected("MARLIN2", "", marlin, common),
    };
    EXPECT_EQ(Definitions(FishBlock()), expected);
}

}  // namespace
