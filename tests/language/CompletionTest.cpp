/*
 * Tests Completion::At. Given the script text, its parsed tree, a cursor offset and an edition, it
 * returns items with a label, kind and detail, plus the typed prefix and where the word to replace
 * begins. Each table case puts kHead before its script, so the script's own names are available,
 * and marks the cursor with "|". Each case checks which labels are offered and which are not, and
 * that the list is sorted and free of duplicates. Two more tests check prefix filtering, the
 * replaced word and item details.
 */
#include "tests/language/CursorScript.h"

#include "language/Completion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace rms {
namespace {

    using ::testing::Contains;
    using ::testing::IsSupersetOf;
    using ::testing::Not;

    // Every name in offered must appear and none in notOffered may. An empty offered means no
    // items at all are allowed.
    struct CompletionCase {
        const char *name;
        const char *script;  // "|" marks the cursor
        Edition edition;
        std::vector<std::string> offered;
        std::vector<std::string> notOffered;
    };

    // GOLD_COUNT, a #const, is expected where values are taken, such as terrain, object and number
    // arguments. BIG_MAP, a #define, is expected only as a label after if or elseif.
    const char *const kHead = "#const GOLD_COUNT 7\n#define BIG_MAP\n";

    const CompletionCase kCases[] = {
        {"StatementStartOffersTheSectionsCommandsAndDirectives", "<LAND_GENERATION>\nbase_terrain GRASS\n|", Edition::Current, {"create_land", "base_terrain", "<OBJECTS_GENERATION>", "#const", "if", "start_random", "behavior_version"}, {"create_object", "terrain_type", "endif", "percent_chance", "GRASS", "{", "rnd"}},
        {"BeforeAnySectionOnlyTheSectionsAndWhatGoesAnywhere", "|", Edition::Current, {"<PLAYER_SETUP>", "#define", "override_map_size"}, {"create_land", "random_placement"}},
        {"InsideABlockTheAttributesOfItsCommand", "<LAND_GENERATION>\ncreate_land {\n  terrain_type WATER\n  |\n}", Edition::Current, {"land_percent", "terrain_type", "base_size", "land_position", "if", "#const"}, {"create_land", "number_of_objects", "<OBJECTS_GENERATION>", "height_limits"}},
        {"AfterTheBlockTheSectionAgain", "<LAND_GENERATION>\ncreate_land {\n  zone 1\n}\n|", Edition::Current, {"create_land", "base_terrain"}, {"land_percent"}},
        {"TerrainArgumentTakesTerrainsAndOwnConstants", "<LAND_GENERATION>\nbase_terrain |", Edition::Current, {"GRASS", "WATER", "GOLD_COUNT"}, {"GOLD", "VILLAGER", "BIG_MAP", "create_land", "DEATH_MATCH"}},
        {"ObjectArgumentInsideAnIf", "<OBJECTS_GENERATION>\nif BIG_MAP\ncreate_object |", Edition::Current, {"GOLD", "VILLAGER", "GOLD_COUNT"}, {"GRASS"}},
        {"IntArgumentTakesOnlyOwnConstants", "<LAND_GENERATION>\ncreate_land {\n  land_percent |\n}", Edition::Current, {"GOLD_COUNT"}, {"GRASS", "BIG_MAP", "zone"}},
        {"AfterIfTheLabelsAndOwnNames", "<PLAYER_SETUP>\nif |", Edition::Current, {"DEATH_MATCH", "REGICIDE", "BIG_MAP", "GOLD_COUNT"}, {"random_placement", "GRASS"}},
        {"AfterElseifToo", "if BIG_MAP\nelseif |", Edition::Current, {"DEATH_MATCH", "BIG_MAP"}, {"#const"}},
        {"BranchWordsOnlyInsideTheirBlocks", "<PLAYER_SETUP>\nif BIG_MAP\nstart_random\npercent_chance 50\n|", Edition::Current, {"elseif", "else", "endif", "percent_chance", "end_random", "random_placement"}, {}},
        {"OptionalArgumentAlsoAllowsANewStatement", "<PLAYER_SETUP>\nai_info_map_type MAP_TYPE_LAND |", Edition::Current, {"GOLD_COUNT", "random_placement"}, {"GRASS"}},
        {"DefinitionNamesAreNotCompleted", "#const |", Edition::Current, {}, {"GOLD_COUNT", "GRASS", "#const"}},
        {"ClassicLacksLaterNames", "<PLAYER_SETUP>\n|", Edition::Classic, {"random_placement"}, {"grouped_by_team", "direct_placement", "behavior_version", "terrain_state"}},
        {"PatchHasNamesRemovedLater", "<PLAYER_SETUP>\n|", Edition::Patch, {"grouped_by_team", "direct_placement", "terrain_state"}, {"behavior_version"}},
        {"CurrentLacksRemovedNames", "<PLAYER_SETUP>\n|", Edition::Current, {"behavior_version", "grouped_by_team"}, {"terrain_state", "weather_type"}},
        {"NothingInsideAComment", "<LAND_GENERATION>\n/* create_| */", Edition::Current, {}, {"create_land", "GRASS"}},
        {"NothingInANestedComment", "/* /* */ | */", Edition::Current, {}, {"<PLAYER_SETUP>"}},
        {"AfterACommentCode", "<LAND_GENERATION>\n/* x */ |", Edition::Current, {"create_land"}, {}},
    };

    class CompletionCases : public ::testing::TestWithParam<CompletionCase> { };

    TEST_P(CompletionCases, OffersWhatFitsThere)
    {
        const CompletionCase &c = GetParam();
        // CursorScript yields the text without the "|" and the cursor offset where it stood,
        // counted in the text that includes kHead.
        const CursorScript script = CursorScript::From(kHead + std::string(c.script));
        const SyntaxTree tree = Parser::Parse(script.text);
        const CompletionResult result = Completion::At(script.text, tree, script.cursor, c.edition);
        std::vector<std::string> labels;
        for (const CompletionItem &item : result.items) {
            labels.push_back(item.label);
        }
        EXPECT_THAT(labels, IsSupersetOf(c.offered));
        for (const std::string &name : c.notOffered) {
            EXPECT_THAT(labels, Not(Contains(name)));
        }
        // std::string ordering compares bytes, so "#const" and "<PLAYER_SETUP>" come before
        // uppercase constants, and those come before lowercase commands.
        EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end()));
        // Because the labels are sorted, any duplicate would sit next to its copy, so
        // adjacent_find finds it.
        EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end()) << "duplicates";
        // Cases such as a cursor inside a comment or after "#const" must return an empty list, not
        // just leave out certain names.
        if (c.offered.empty()) {
            EXPECT_TRUE(labels.empty());
        }
    }

    INSTANTIATE_TEST_SUITE_P(Completion, CompletionCases, ::testing::ValuesIn(kCases),
                             [](const auto &info) { return std::string(info.param.name); });

    TEST(Completion, FiltersByThePrefixIgnoringCaseAndReportsTheWordToReplace)
    {
        const CursorScript script = CursorScript::From("<OBJECTS_GENERATION>\ncreate_object gol|D_X");
        const SyntaxTree tree = Parser::Parse(script.text);
        const CompletionResult result = Completion::At(script.text, tree, script.cursor, Edition::Current);
        // The prefix is only the part of the word before the cursor ("gol"), but replaceBegin is
        // the start of the whole word "golD_X", so a chosen item replaces from 'g'.
        EXPECT_EQ(result.prefix, "gol");
        EXPECT_EQ(result.replaceBegin, script.text.find("golD_X"));
        ASSERT_FALSE(result.items.empty());
        for (const CompletionItem &item : result.items) {
            // The lowercase prefix "gol" matches uppercase labels, so filtering ignores case.
            // Every match here is an object constant, since the argument of create_object takes
            // objects.
            EXPECT_EQ(item.label.substr(0, 3), "GOL") << item.label;
            EXPECT_EQ(item.kind, CompletionKind::Constant);
            EXPECT_EQ(item.detail, "object constant");
        }
    }

    TEST(Completion, DetailsShowSignaturesAndOwnDefinitions)
    {
        const CursorScript script = CursorScript::From("#const MY_TREE FOREST\n<OBJECTS_GENERATION>\ncreate_ob|");
        const SyntaxTree tree = Parser::Parse(script.text);
        const CompletionResult commands = Completion::At(script.text, tree, script.cursor, Edition::Current);
        ASSERT_FALSE(commands.items.empty());
        const auto object = std::find_if(commands.items.begin(), commands.items.end(),
                                         [](const CompletionItem &i) { return i.label == "create_object"; });
        ASSERT_NE(object, commands.items.end());
        // A command's detail shows its usage, with the block written as "{ ... }".
        EXPECT_EQ(object->detail, "create_object object { ... }");
        EXPECT_EQ(object->kind, CompletionKind::Command);

        const std::string text = "#const MY_TREE FOREST\n<OBJECTS_GENERATION>\ncreate_object MY_";
        const SyntaxTree again = Parser::Parse(text);
        // Here the cursor sits at the end of the text, just after "MY_".
        const CompletionResult own = Completion::At(text, again, static_cast<std::uint32_t>(text.size()), Edition::Current);
        // MY_TREE is the only match for "MY_" and is offered for an object argument even though
        // its value, FOREST, is not an object.
        ASSERT_EQ(own.items.size(), 1u);
        EXPECT_EQ(own.items[0].label, "MY_TREE");
        EXPECT_EQ(own.items[0].kind, CompletionKind::OwnConst);
        // The detail of the script's own name is the statement that defines it.
        EXPECT_EQ(own.items[0].detail, "#const MY_TREE FOREST");
    }

}  // namespace
}  // namespace rms
