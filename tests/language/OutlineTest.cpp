/*
 * Tests the outline and the fold ranges built from a parsed script: Parser::Parse gives a
 * SyntaxTree, and both Outline::Build and Outline::Folds take the script text together with that
 * tree. One shared sample drives the structure and fold checks. Dump flattens the item hierarchy
 * into one string, so the whole outline is compared at once. Further tests cover unclosed blocks
 * and comments, and the deep scripts from DeepScripts, where the outline must stop at
 * Outline::kDeepestLevels and leave a note.
 */
#include "language/Outline.h"
#include "tests/support/DeepScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace rms {
namespace {

    // The trailing numbers are zero-based script lines, and the fold expectations below refer to
    // them. The sample has a whole block on one line (13), a two-line comment (8-9), and a final
    // newline after endif, so the last statement ends one byte before the end of the text.
    const std::string kScript =
        "#const GOLD_COUNT 7\n"  // 0
        "<LAND_GENERATION>\n"  // 1
        "base_terrain GRASS\n"  // 2
        "create_land\n"  // 3
        "{\n"  // 4
        "  land_percent 20\n"  // 5
        "  terrain_type WATER\n"  // 6
        "}\n"  // 7
        "/* two\n"  // 8
        "   lines */\n"  // 9
        "<OBJECTS_GENERATION>\n"  // 10
        "start_random\n"  // 11
        "percent_chance 30\n"  // 12
        "  create_object GOLD { number_of_objects GOLD_COUNT }\n"  // 13
        "percent_chance 70\n"  // 14
        "  #define MORE\n"  // 15
        "end_random\n"  // 16
        "if MORE\n"  // 17
        "  create_object STONE {\n"  // 18
        "  }\n"  // 19
        "else\n"  // 20
        "endif\n";  // 21

    // The outline as text: label, [detail], children in parentheses.
    std::string Dump(const std::vector<OutlineItem> &items)
    {
        std::string text;
        // Recursion renders nested items as label(child child). Siblings are joined by single
        // spaces with no leading space, so an empty list gives an empty string.
        for (const OutlineItem &item : items) {
            if (!text.empty()) {
                text += ' ';
            }
            text += item.label;
            if (!item.detail.empty()) {
                text += '[' + item.detail + ']';
            }
            if (!item.children.empty()) {
                text += '(' + Dump(item.children) + ')';
            }
        }
        return text;
    }

    TEST(Outline, SectionsHoldTheirCommandsAndBranches)
    {
        const SyntaxTree tree = Parser::Parse(kScript);
        const std::vector<OutlineItem> items = Outline::Build(kScript, tree);
        // create_land's detail is its terrain_type WATER attribute, not land_percent 20. The If
        // item is labelled "if MORE" and holds a Branch with the same label plus an else Branch
        // that has no children.
        EXPECT_EQ(Dump(items),
                  "#const GOLD_COUNT 7 "
                  "<LAND_GENERATION>(base_terrain GRASS create_land[terrain_type WATER]) "
                  "<OBJECTS_GENERATION>(start_random(percent_chance 30(create_object GOLD) "
                  "percent_chance 70(#define MORE)) if MORE(if MORE(create_object STONE) else))");
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].kind, OutlineKind::Definition);
        const OutlineItem &land = items[1];
        EXPECT_EQ(land.kind, OutlineKind::Section);
        EXPECT_EQ(land.begin, kScript.find("<LAND"));
        EXPECT_EQ(land.end, kScript.find("}\n/*") + 1) << "a section ends with its last statement";
        const OutlineItem &createLand = land.children[1];
        EXPECT_EQ(createLand.kind, OutlineKind::Command);
        EXPECT_EQ(createLand.selectionBegin, kScript.find("create_land"));
        // The selection is only the 11-character keyword, while begin and end span the whole
        // command and its block.
        EXPECT_EQ(createLand.selectionEnd, kScript.find("create_land") + 11);
        EXPECT_EQ(items[2].children[0].kind, OutlineKind::Random);
        EXPECT_EQ(items[2].children[0].children[0].kind, OutlineKind::Chance);
        EXPECT_EQ(items[2].children[1].kind, OutlineKind::If);
        EXPECT_EQ(items[2].children[1].children[1].kind, OutlineKind::Branch);
        // The last section stops right after endif, at the offset of the final newline, not at the
        // end of the text.
        EXPECT_EQ(items[2].end, kScript.size() - 1);
    }

    TEST(Outline, FoldsBlocksCommentsSectionsAndBranches)
    {
        const SyntaxTree tree = Parser::Parse(kScript);
        // Each fold becomes a (beginLine, endLine, comment) tuple, so a single equality check
        // covers every value and the order by begin line.
        std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> folds;
        for (const FoldRange &fold : Outline::Folds(kScript, tree)) {
            folds.emplace_back(fold.beginLine, fold.endLine, fold.comment);
        }
        const std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> expected = {
            {1, 7, false},  // <LAND_GENERATION>
            {3, 7, false},  // create_land { }
            {8, 9, true},  // the comment
            {10, 21, false},  // <OBJECTS_GENERATION>
            {11, 16, false},  // start_random
            {12, 13, false},  // percent_chance 30
            {14, 15, false},  // percent_chance 70 up to the line before end_random
            {17, 19, false},  // if branch up to the line before else
            {18, 19, false},  // create_object STONE { }
        };
        EXPECT_EQ(folds, expected);
    }

    TEST(Outline, UnclosedConstructsFoldToTheirLastToken)
    {
        // Lines run 0 <LAND_GENERATION>, 1 create_land {, 2 zone 1, 3 blank, then 4-5 the comment
        // that is never closed.
        const std::string script = "<LAND_GENERATION>\ncreate_land {\n zone 1\n\n/* never\nclosed\n";
        const SyntaxTree tree = Parser::Parse(script);
        const std::vector<FoldRange> folds = Outline::Folds(script, tree);
        ASSERT_EQ(folds.size(), 3u);
        EXPECT_EQ(folds[0].endLine, 2u);
        EXPECT_EQ(folds[1].beginLine, 1u);
        EXPECT_EQ(folds[1].endLine, 2u);
        EXPECT_TRUE(folds[2].comment);
        EXPECT_EQ(folds[2].beginLine, 4u);
        EXPECT_EQ(folds[2].endLine, 5u);
        // Build still returns items when nothing in the script is closed.
        EXPECT_FALSE(Outline::Build(script, tree).empty());
    }

    // Deep nesting: the outline stops at its deepest level and says so on the
    // branch whose statements it leaves out, whatever the way of nesting.
    TEST(Outline, NestingPastTheDeepestLevelIsCutWithANote)
    {
        for (const DeepScript &deep : DeepScripts()) {
            SCOPED_TRACE(deep.name);
            const SyntaxTree tree = Parser::Parse(deep.text);
            const std::vector<OutlineItem> items = Outline::Build(deep.text, tree);
            std::size_t deepest = 0;
            std::size_t notes = 0;
            // An explicit stack walks the outline, pairing each item with its depth, and top-level
            // items are level 1. This avoids one call per level on the deep scripts.
            std::vector<std::pair<const OutlineItem *, std::size_t>> stack;
            for (const OutlineItem &item : items)
                stack.emplace_back(&item, 1);
            while (!stack.empty()) {
                const auto [item, level] = stack.back();
                stack.pop_back();
                deepest = std::max(deepest, level);
                // Counts the items whose detail carries the truncation note.
                notes += item->detail.find("nesting deeper than 100 levels is not shown") != std::string::npos;
                for (const OutlineItem &child : item->children)
                    stack.emplace_back(&child, level + 1);
            }
            EXPECT_LE(deepest, Outline::kDeepestLevels);
            // Branches nest in the outline; a command's block shows as one item.
            const std::string_view kind = deep.name;
            // Nesting by if, else or random reaches to within two levels of the limit and leaves
            // exactly one note. Other kinds of nesting leave none.
            if (kind == "if" || kind == "else" || kind == "random") {
                EXPECT_GE(deepest, Outline::kDeepestLevels - 2) << "shown down to the limit";
                EXPECT_EQ(notes, 1u);
            } else {
                EXPECT_EQ(notes, 0u);
            }
        }
    }

}  // namespace
}  // namespace rms
