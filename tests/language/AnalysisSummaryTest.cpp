/*
 * Tests AnalysisSummary::Of, which reduces an Analysis to three things: the script's own #const
 * and #define names with their offset, line and text, the section in force at any byte, and the
 * diagnostics. All three tests use one CRLF script whose byte offset at each line start is noted
 * beside it, so the expected offsets can be checked by hand.
 */
#include "language/AnalysisSummary.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    // A script with its own names before and between sections, a name defined
    // twice, a section header inside a condition, and a fault.
    const std::string kScript = "#const      GOLD_COUNT\t\t     7\r\n"  // 0
                                "<PLAYER_SETUP>\r\n"  // 32
                                "random_placement\r\n"  // 48
                                "#define BIG\r\n"  // 66
                                "<LAND_GENERATION>\r\n"  // 79
                                "create_land { terrain_type GRASS land_percent 10 }\r\n"  // 98
                                "if BIG\r\n"  // 150
                                "<OBJECTS_GENERATION>\r\n"  // 158
                                "endif\r\n"  // 180
                                "#const GOLD_COUNT 9\r\n"  // 187
                                "create_object GOLD { number_of_objects GOLD_COUNT }\r\n"  // 208
                                "<TERRAIN_GENERATION>\r\n"  // 261
                                "create_terrain FOREST { base_terrain GRAS }\r\n";  // 283

    TEST(AnalysisSummary, KeepsTheOwnNamesAsWritten)
    {
        // Three entries are expected: GOLD_COUNT at 0, BIG and the second GOLD_COUNT at 187, which
        // is kept as its own entry instead of being merged with the first.
        const AnalysisSummary summary = AnalysisSummary::Of(Analysis::Run(kScript));
        ASSERT_EQ(summary.ownNames.size(), 3u);
        const OwnName &gold = summary.ownNames[0];
        EXPECT_EQ(gold.name, "GOLD_COUNT");
        EXPECT_EQ(gold.kind, DefinitionKind::Const);
        EXPECT_EQ(gold.begin, 0u);
        EXPECT_EQ(gold.line, 1u);
        // statement keeps the spaces and tabs as written but not the trailing CRLF, while
        // signature collapses each run of whitespace to one space.
        EXPECT_EQ(gold.statement, "#const      GOLD_COUNT\t\t     7");
        EXPECT_EQ(gold.signature, "#const GOLD_COUNT 7");
        EXPECT_EQ(summary.ownNames[1].name, "BIG");
        EXPECT_EQ(summary.ownNames[1].line, 4u);
        EXPECT_EQ(summary.ownNames[2].begin, 187u);
        EXPECT_EQ(summary.ownNames[2].statement, "#const GOLD_COUNT 9");

        // The first definition answers for a name defined twice.
        EXPECT_EQ(summary.FindOwnName("GOLD_COUNT"), &summary.ownNames[0]);
        EXPECT_EQ(summary.FindOwnName("BIG"), &summary.ownNames[1]);
        // Lookup is case-sensitive and covers only names the script defines, so a built-in
        // constant such as GRASS is not found.
        EXPECT_EQ(summary.FindOwnName("big"), nullptr);
        EXPECT_EQ(summary.FindOwnName("GRASS"), nullptr);
    }

    TEST(AnalysisSummary, KnowsTheSectionInForceAtEveryByte)
    {
        const AnalysisSummary summary = AnalysisSummary::Of(Analysis::Run(kScript));
        struct Case {
            std::uint32_t offset;
            const char *section;
        };
        // Offset 31 is the "\n" ending the first line, still before any header. Offset 170 lies
        // inside the "<OBJECTS_GENERATION>" text (158 to 179), which sits within "if BIG", yet the
        // earlier section is still reported there. The last case is one past the final byte.
        const Case cases[] = {
            {0, ""},  // before any header
            {31, ""},
            {32, "<PLAYER_SETUP>"},  // on the header itself
            {70, "<PLAYER_SETUP>"},
            {79, "<LAND_GENERATION>"},
            {150, "<LAND_GENERATION>"},
            // A header inside a condition counts from the statement after
            // the condition, as the statements at the top level record it.
            {170, "<LAND_GENERATION>"},
            {187, "<OBJECTS_GENERATION>"},
            {261, "<TERRAIN_GENERATION>"},
            {static_cast<std::uint32_t>(kScript.size()), "<TERRAIN_GENERATION>"},
        };
        for (const Case &c : cases)
            EXPECT_EQ(summary.SectionAt(c.offset), c.section) << c.offset;
    }

    TEST(AnalysisSummary, CarriesTheDiagnostics)
    {
        const Analysis analysis = Analysis::Run(kScript);
        const AnalysisSummary summary = AnalysisSummary::Of(analysis);
        // The fault in kScript makes the list non-empty, so the element-wise comparison below
        // really compares something.
        ASSERT_FALSE(summary.diagnostics.empty());
        ASSERT_EQ(summary.diagnostics.size(), analysis.diagnostics.size());
        for (size_t i = 0; i < summary.diagnostics.size(); ++i) {
            EXPECT_EQ(summary.diagnostics[i].code, analysis.diagnostics[i].code);
            EXPECT_EQ(summary.diagnostics[i].begin, analysis.diagnostics[i].begin);
            EXPECT_EQ(summary.diagnostics[i].message, analysis.diagnostics[i].message);
        }
        // An empty script has no sections, and SectionAt(0) then gives the same empty string as an
        // offset before any header.
        EXPECT_TRUE(AnalysisSummary::Of(Analysis::Run("")).sections.empty());
        EXPECT_EQ(AnalysisSummary::Of(Analysis::Run("")).SectionAt(0), "");
    }

}  // namespace
}  // namespace rms
