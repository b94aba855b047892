/*
 * Tests the checker, mostly through Analysis::Run. A table of cases each must yield exactly one
 * diagnostic with a given code, severity, byte range and optional first fix. A list of scripts
 * taken from played maps must check clean. Further tests cover the diagnostic catalog, message
 * wording, related locations, recovery after a fault, line placement, cancellation and ordering.
 * Expected ranges are written inline in the scripts with "[[" and "]]" marks, which Unmark strips
 * and turns into offsets.
 */
#include "language/Checker.h"
#include "language/DiagnosticCatalog.h"
#include "language/LineIndex.h"
#include "tests/language/DiagnosticText.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    // A script whose expected range is marked with "[[" and "]]"; the marks are
    // removed before checking.
    struct Marked {
        std::string script;
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };

    // Removes the first "[[" and the first "]]" and records the range they enclosed, measured in
    // the unmarked script. For example "ab[[cd]]e" has open 2 and close 6, giving script "abcde"
    // with begin 2 and end 4, covering "cd". Every script passed in carries both marks, with "[["
    // first.
    Marked Unmark(std::string_view text)
    {
        Marked m;
        const std::size_t open = text.find("[[");
        const std::size_t close = text.find("]]");
        m.script = std::string(text.substr(0, open)) + std::string(text.substr(open + 2, close - open - 2))
                   + std::string(text.substr(close + 2));
        // Once the two mark bytes are gone, the range text starts exactly where "[[" was.
        m.begin = static_cast<std::uint32_t>(open);
        // close is shifted back by 2 because the "[[" before it is removed. The result is one past
        // the last marked byte, so the range is half-open.
        m.end = static_cast<std::uint32_t>(close - 2);
        return m;
    }

    // One row of the table below. Its name becomes the test name, so names must be unique
    // identifiers of letters, digits and underscores.
    struct DiagnosticCase {
        const char *name;
        const char *script;  // with the range marked
        const char *code;
        Severity severity;
        // nullptr means the diagnostic must offer no fix at all; the test checks this.
        const char *fixed = nullptr;  // the script after the first fix, when there is one
        // Passed to Analysis::Run as the edition to check against. Some diagnostics exist only for
        // some editions: a decimal land_percent warns in Patch, while "land_percent 2.5" is among
        // the accepted scripts for Current.
        Edition edition = Edition::Current;
    };

    // One-letter severity aliases keep the table rows short.
    constexpr Severity E = Severity::Error;
    constexpr Severity W = Severity::Warning;
    constexpr Severity N = Severity::Note;

    // One case per diagnostic: the script gives exactly this one diagnostic.
    const DiagnosticCase kCases[] = {
        {"UnclosedComment", "<LAND_GENERATION> [[/*]] base_terrain GRASS /* inner */", "unclosed-comment", E},
        {"GluedOpen", "[[/*note]] <LAND_GENERATION>", "glued-comment-mark", W, "/* note <LAND_GENERATION>"},
        {"GluedClose", "<LAND_GENERATION> [[note*/]]", "glued-comment-mark", W, "<LAND_GENERATION> note */"},
        {"GluedBoth", "<LAND_GENERATION> [[/*x*/]]", "glued-comment-mark", W, "<LAND_GENERATION> /* x */"},
        {"StrayCommentClose", "<LAND_GENERATION> [[*/]]", "stray-comment-close", W},
        {"UnknownName", "<LAND_GENERATION> [[frobnicate]]", "unknown-name", E},
        {"UnknownNameDidYouMean", "<LAND_GENERATION> create_land { [[land_precent]] 10 }", "unknown-name", E,
         "<LAND_GENERATION> create_land { land_percent 10 }"},
        {"UnknownConstantDidYouMean", "<LAND_GENERATION> base_terrain [[GRASSS]]", "unknown-name", E,
         "<LAND_GENERATION> base_terrain GRASS"},
        {"WrongCaseCommand", "<LAND_GENERATION> [[Base_Terrain]] GRASS", "wrong-case", E,
         "<LAND_GENERATION> base_terrain GRASS"},
        {"WrongCaseConstant", "<LAND_GENERATION> base_terrain [[grass]]", "wrong-case", E,
         "<LAND_GENERATION> base_terrain GRASS"},
        {"IncludedNamesAreNotErrors", "#include_drs x.inc\n<LAND_GENERATION> base_terrain [[MY_TERRAIN]]",
         "maybe-included-name", N},
        {"MisplacedConstant", "<LAND_GENERATION> [[GRASS]]", "misplaced-name", E},
        {"StrayValue", "<LAND_GENERATION> create_land { zone 1 [[2]] }", "stray-value", W},
        {"CommandBeforeAnySection", "[[base_terrain]] GRASS", "command-before-section", E},
        {"CommandInWrongSection", "<OBJECTS_GENERATION> [[base_terrain]] GRASS", "wrong-section", E},
        {"AttributeOutsideBlock", "<LAND_GENERATION> [[land_percent]] 5", "attribute-outside-block", E},
        {"AttributeNotListedForCommand", "<OBJECTS_GENERATION> create_object GOLD { [[land_percent]] 5 }",
         "attribute-not-for-command", W},
        {"MissingArgument", "<LAND_GENERATION> create_land { [[land_percent]] }", "missing-argument", E},
        {"NumberWhereAConstantIsNeeded", "<LAND_GENERATION> base_terrain [[12]]", "number-for-constant", E},
        {"NotANumber", "<LAND_GENERATION> create_land { land_percent [[many]] }", "not-a-number", E},
        {"DecimalBeforeCurrent", "<LAND_GENERATION> create_land { land_percent [[5.5]] }", "not-a-whole-number", W,
         nullptr, Edition::Patch},
        {"DecimalChance", "start_random percent_chance [[50.5]] percent_chance 49 end_random", "not-a-whole-number", W},
        {"UnclosedParenthesis", "#const A 1 <LAND_GENERATION> create_land { land_percent [[(A + 2]] }",
         "unclosed-parenthesis", E},
        {"GluedOperator", "#const A 1 <LAND_GENERATION> create_land { land_percent [[(A+2)]] }", "bad-expression", E},
        {"NestedParentheses", "#const A 1 <LAND_GENERATION> create_land { land_percent [[(A + (2 * 3))]] }",
         "bad-expression", E},
        {"RndInExpression", "<LAND_GENERATION> create_land { land_percent [[(rnd(1,5) + 2)]] }", "bad-expression", E},
        {"SplitRnd", "<LAND_GENERATION> create_land { land_percent [[rnd(5, 7)]] }", "split-rnd", E,
         "<LAND_GENERATION> create_land { land_percent rnd(5,7) }"},
        {"NumberForAMapType", "<PLAYER_SETUP> ai_info_map_type [[67]] 0 0 0", "number-for-constant", W},
        {"DigitsThenOtherBytes", "<LAND_GENERATION> create_land { land_percent [[1e1]] }", "not-a-whole-number", W},
        {"RndWithDecimalBounds", "<LAND_GENERATION> create_land { land_percent [[rnd(1.5,30)]] }",
         "not-a-whole-number", W},
        {"RndBeforeThePatch", "<LAND_GENERATION> create_land { land_percent [[rnd(1,30)]] }", "newer-than-edition", W,
         nullptr, Edition::Remaster},
        {"AttributeOfASharedBlock",
         "<OBJECTS_GENERATION> if TINY_MAP create_object DEER else create_object BOAR endif { [[number_of_object]] 3 }",
         "unknown-name", E,
         "<OBJECTS_GENERATION> if TINY_MAP create_object DEER else create_object BOAR endif { number_of_objects 3 }"},
        {"UnclosedSharedBlock", "<OBJECTS_GENERATION> if TINY_MAP create_object DEER endif [[{]] number_of_objects 3",
         "unclosed-block", E},
        {"AliasOfACommandInABlock", "#const K 36\n<LAND_GENERATION> create_land { zone 2 [[K]] land_percent 10 }",
         "alias-in-block", W},
        {"CommandInsideABlockThatGoesOn",
         "<OBJECTS_GENERATION> create_object GOLD { number_of_objects 5 [[create_object]] GOLD set_gaia_object_only "
         "group_placement_radius 3 }",
         "command-in-block", E},
        {"CommandWithItsBlockInsideABlock",
         "<LAND_GENERATION> create_player_lands { terrain_type DIRT [[create_player_lands]] { base_size 10 } "
         "land_percent 50 }",
         "command-in-block", E},
        {"CommandInABranchInsideABlock",
         "<OBJECTS_GENERATION> create_object GOLD { if TINY_MAP [[create_object]] STONE endif number_of_objects 5 }",
         "command-in-block", E},
        {"BlockLeftOpenBeforeTheNextCommand",
         "<LAND_GENERATION> create_land [[{]] zone 1 create_land { zone 2 } <OBJECTS_GENERATION>", "unclosed-block",
         E},
        {"WordBetweenACommandAndItsBlock", "#const VALLEY 36\n<LAND_GENERATION> create_land [[VALLEY]] { zone 2 }",
         "stray-value", W},
        {"UnlistedObjectOfAnEffect", "<PLAYER_SETUP> effect_amount SET_ATTRIBUTE [[HIDDEN_ROCK]] ATTR_HITPOINTS 5",
         "unknown-name", W},
        {"UnlistedAttributeOfAnEffect", "<PLAYER_SETUP> effect_amount SET_ATTRIBUTE ARCHER [[ATTR_DEAD_LOOK]] 5",
         "unknown-name", W},
        {"SlashLineOfWords", "<LAND_GENERATION>\n[[//]] Converting the big lake to ICE\nbase_terrain GRASS",
         "slash-comment", W},
        {"SlashLineThatRuns", "<LAND_GENERATION>\n[[//]] base_terrain GRASS later\nbase_terrain GRASS",
         "slash-comment", E},
        {"GluedSectionHeader",
         "<TERRAIN_GENERATION> create_terrain FOREST { land_percent 5 }\n[[/*<CLIFF_GENERATION>]]\n"
         "min_number_of_cliffs 3\nmax_number_of_cliffs 5\ncliff_curliness 10",
         "glued-comment-mark", E,
         "<TERRAIN_GENERATION> create_terrain FOREST { land_percent 5 }\n<CLIFF_GENERATION>\n"
         "min_number_of_cliffs 3\nmax_number_of_cliffs 5\ncliff_curliness 10"},
        {"LineOfDashes", "<LAND_GENERATION>\n[[--------------]]\nbase_terrain GRASS", "stray-punctuation", W},
        {"StrayAccent", "<LAND_GENERATION> base_terrain GRASS [[\xB4]]", "stray-punctuation", W},
        {"BadRnd", "<LAND_GENERATION> create_land { land_percent [[rnd(7,5)]] }", "bad-rnd", W},
        {"DefineWithoutValue", "#define A <LAND_GENERATION> create_land { land_percent [[A]] }",
         "define-without-value", W},
        {"MissingBlock", "<LAND_GENERATION> [[create_land]] base_terrain GRASS", "missing-block", E},
        {"UnclosedBlock", "<LAND_GENERATION> create_land [[{]] zone 1", "unclosed-block", E},
        {"StrayOpenBrace", "<LAND_GENERATION> [[{]] }", "stray-open-brace", E},
        {"StrayCloseBrace", "<LAND_GENERATION> [[}]]", "stray-close-brace", E},
        {"ElseWithoutIf", "<LAND_GENERATION> [[else]]", "unmatched-conditional", E},
        {"ElseifWithoutIf", "<LAND_GENERATION> [[elseif]] TINY_MAP", "unmatched-conditional", E},
        {"EndifWithoutIf", "<LAND_GENERATION> [[endif]]", "unmatched-conditional", E},
        {"IfNeverClosed", "<LAND_GENERATION> [[if]] TINY_MAP base_terrain GRASS", "unclosed-if", E},
        {"ChanceOutsideRandom", "[[percent_chance]] 50", "chance-outside-random", E},
        {"EndRandomWithoutStart", "[[end_random]]", "unmatched-end-random", E},
        {"RandomNeverEnded", "[[start_random]] percent_chance 100 #define A", "unclosed-random", E},
        {"ChanceCutPast99", "start_random percent_chance 60 [[percent_chance]] 50 end_random", "chances-over-100", W},
        {"ChanceNeverChosen", "start_random percent_chance 60 percent_chance 40 [[percent_chance]] 10 end_random",
         "chances-over-100", W},
        {"ChancesUnder99", "[[start_random]] percent_chance 60 percent_chance 30 end_random", "chances-under-100", N},
        {"NestedRandom",
         "start_random percent_chance 100 [[start_random]] percent_chance 100 end_random end_random",
         "nested-random", W},
        {"UndefinedLabel", "#define B <LAND_GENERATION> if [[A]] base_terrain GRASS endif", "undefined-label", W},
        {"UndefinedLabelWithInclude", "#include_drs x.inc\nif [[A]] endif", "undefined-label", N},
        {"ConstRedefined", "#const A 1 #const [[A]] 2", "const-redefined", W},
        {"NewerThanEdition", "<LAND_GENERATION> [[base_layer]] GRASS", "newer-than-edition", W, nullptr,
         Edition::Classic},
        {"RemovedInEdition", "<PLAYER_SETUP> [[terrain_state]] 0 0 0 1", "removed-in-edition", W},
        {"ConstantNewerThanEdition", "<LAND_GENERATION> base_terrain [[BIRCH_FOREST]]", "newer-than-edition", W, nullptr,
         Edition::Classic},
        {"IncludeInCustomMapInClassic", "[[#include_drs]] land.inc 12", "include-in-custom-map", E, nullptr,
         Edition::Classic},
        {"IncludeInCustomMapInThePatch", "[[#include_drs]] land.inc", "include-in-custom-map", W, nullptr,
         Edition::Patch},
        {"UndefineHasNoEffect", "#define A [[#undefine]] A", "no-effect", W},
        {"IncludeHasNoEffect", "[[#include]] x.inc", "no-effect", W},
        {"WordWithNoEffect", "<OBJECTS_GENERATION> create_object GOLD { [[min_distance]] 5 }", "no-effect", W},
        {"CirclePlacementHasNoEffect", "<PLAYER_SETUP> [[circle_placement]]", "no-effect", W},
        {"PlayerSetupCommandElsewhere", "<LAND_GENERATION> [[effect_amount]] SET_ATTRIBUTE ARCHER ATTR_HITPOINTS 5",
         "wrong-section", W},
        {"PlayerSetupCommandBeforeAnySection", "[[effect_amount]] SET_ATTRIBUTE ARCHER ATTR_HITPOINTS 5",
         "command-before-section", W},
        {"OutOfRange", "<LAND_GENERATION> create_land { border_fuzziness [[120]] }", "out-of-range", W},
        {"Zone99CrashesBeforeCurrent", "<LAND_GENERATION> create_land { [[zone 99]] }", "crash-value", W, nullptr,
         Edition::Patch},
        {"NegativeZoneCrashesBeforeCurrent", "<LAND_GENERATION> create_land { [[zone -31]] }", "crash-value", E,
         nullptr, Edition::Patch},
        {"OffMapPositionCrashesAPlayerLand",
         "<LAND_GENERATION> create_land { assign_to_player 1 [[land_position 50 100]] }", "crash-value", E},
        {"OffMapPositionMayCrashWithConnections",
         "<LAND_GENERATION> create_land { [[land_position 101 5]] }\n<CONNECTION_GENERATION> create_connect_all_lands { }",
         "off-map-position", W},
        {"OffMapPositionBeforeCurrent", "<LAND_GENERATION> create_land { land_position 50 [[100]] }", "out-of-range",
         W, nullptr, Edition::Remaster},
        {"CliffLengthCrashes",
         "<CLIFF_GENERATION> min_length_of_cliff 6 [[max_length_of_cliff 4]]", "crash-value", E},
    };

    // Constructs that played scripts of several authors rely on and that the
    // game accepts: no diagnostic at all.
    const char *const kAccepted[] = {
        "<LAND_GENERATION> create_land { land_position rnd(40,40) rnd(60,60) }",
        "<LAND_GENERATION> create_land { land_position 50 100 }",
        "<LAND_GENERATION> create_land { land_position 50 100 }\n<CONNECTION_GENERATION> "
        "create_connect_all_players_land { }",
        "#include_drs F_seasons.inc\n<LAND_GENERATION> base_terrain LAYER_A",
        "start_random percent_chance 33 #define A percent_chance 33 #define B percent_chance 100 #define C end_random",
        "start_random percent_chance 50 #define A percent_chance 49 #define B end_random",
        "start_random percent_chance 50 #define A percent_chance 50 #define B end_random",
        "if TINY_MAP #const SIZE 10 elseif SMALL_MAP #const SIZE 20 else #const SIZE 30 endif",
        "start_random percent_chance 50 #const SIZE 10 percent_chance 50 #const SIZE 20 end_random",
        "#const SIZE 10 #const SIZE 10",
        "<PLAYER_SETUP> set_gaia_civilization 43",
        "<LAND_GENERATION> create_land { zone 99 }",
        "<LAND_GENERATION> create_land { land_percent 2.5 circle_radius 40.5 }",
        "<CONNECTION_GENERATION> if TINY_MAP create_connect_all_lands else create_connect_all_players_land endif "
        "{ default_terrain_replacement ROAD }",
        "<ELEVATION_GENERATION> create_elevation 3 if TINY_MAP { base_terrain GRASS } elseif SMALL_MAP "
        "{ base_terrain DIRT } endif",
        "<OBJECTS_GENERATION> start_random percent_chance 50 create_object DEER percent_chance 50 create_object BOAR "
        "end_random { number_of_objects 3 }",
        "<OBJECTS_GENERATION> create_object DEER start_random percent_chance 50 { number_of_objects 3 } "
        "percent_chance 50 { number_of_objects 5 } end_random",
    };

    // Each accepted script is checked with the default options. Any diagnostic fails the test,
    // printed in readable form by DescribeDiagnostics.
    TEST(Checker, PlayedConstructsTheGameAcceptsCheckClean)
    {
        for (const char *script : kAccepted) {
            const Analysis analysis = Analysis::Run(script);
            EXPECT_TRUE(analysis.diagnostics.empty()) << DescribeDiagnostics(script, analysis.diagnostics);
        }
    }

    // Parameterized fixture; each kCases entry runs as a separate test through the instantiation
    // below.
    class DiagnosticCases : public ::testing::TestWithParam<DiagnosticCase> { };

    TEST_P(DiagnosticCases, GivesExactlyThisDiagnostic)
    {
        const DiagnosticCase &c = GetParam();
        // The checker sees only the unmarked script, and m.begin and m.end are offsets into that
        // text.
        const Marked m = Unmark(c.script);
        // A script with an include is a built-in map's: the warning about the
        // include itself is expected beside the case's own.
        std::vector<Diagnostic> diagnostics = Analysis::Run(m.script, {c.edition}).diagnostics;
        // Drops include-in-custom-map diagnostics unless that is the code under test. This lets a
        // case with "#include_drs" still be checked for exactly one diagnostic, while the
        // IncludeInCustomMap cases keep theirs.
        std::erase_if(diagnostics, [&](const Diagnostic &d) {
            return d.code == "include-in-custom-map" && d.code != std::string_view(c.code);
        });
        // ASSERT ends the case here, so diagnostics[0] is never read from an empty or longer list.
        ASSERT_EQ(diagnostics.size(), 1u) << DescribeDiagnostics(m.script, diagnostics);
        const Diagnostic &d = diagnostics[0];
        EXPECT_EQ(d.code, c.code);
        EXPECT_EQ(d.severity, c.severity);
        // For "UnknownName", "<LAND_GENERATION> " is 18 bytes, so the range of "frobnicate" must
        // be 18 to 28.
        EXPECT_EQ(d.begin, m.begin);
        EXPECT_EQ(d.end, m.end);
        EXPECT_FALSE(d.message.empty());
        if (c.fixed) {
            ASSERT_FALSE(d.fixes.empty());
            // Only the first fix is applied, and the expected text is the whole script after that
            // one edit.
            EXPECT_EQ(ApplyFix(m.script, d.fixes[0]), c.fixed);
            // A fixed glued mark opens or closes a comment that was not meant to
            // be whole in these small cases; every other fix leaves a clean script.
            if (std::string_view(c.code) != "glued-comment-mark") {
                // Running the fixed script with the same edition must give no diagnostics. This
                // shows the fix removes the fault without introducing another.
                EXPECT_EQ(Analysis::Run(c.fixed, {c.edition}).diagnostics.size(), 0u) << c.fixed;
            }
        } else {
            // A diagnostic that gains a fix must have its expected result added to its case, or
            // this fails.
            EXPECT_TRUE(d.fixes.empty());
        }
    }

    // The name lambda gives each generated test its case name, so a failure reports for example
    // "Checker/DiagnosticCases.GivesExactlyThisDiagnostic/SplitRnd".
    INSTANTIATE_TEST_SUITE_P(Checker, DiagnosticCases, ::testing::ValuesIn(kCases),
                             [](const auto &info) { return std::string(info.param.name); });

    TEST(Checker, EveryCatalogEntryHasItsPlaceACodeAndAMessage)
    {
        // The catalog must be ordered by id, so that entry i has id i and an id can index All()
        // directly.
        const auto all = DiagnosticCatalog::All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(static_cast<std::size_t>(all[i].id), i);
            EXPECT_FALSE(all[i].format.empty());
            for (const char c : all[i].code)
                EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << all[i].code;
        }
    }

    TEST(Checker, MessagesSayWhatIsWrongInPlainWords)
    {
        // at(0) throws when the script gives no diagnostic, which gtest reports as a failure
        // instead of reading past the end.
        const auto check = [](std::string_view script) {
            return Analysis::Run(std::string(script)).diagnostics.at(0).message;
        };
        EXPECT_EQ(check("<LAND_GENERATION> create_land { land_precent 10 }"),
                  "Unknown name 'land_precent'; did you mean 'land_percent'?");
        // The 90% in the message is the sum 60 + 30 worked out from the script.
        EXPECT_EQ(check("start_random percent_chance 60 percent_chance 30 end_random"),
                  "The chances add up to 90%, less than 99: sometimes no branch runs");
        EXPECT_EQ(check("/* x"), "This comment is never closed, so the rest of the script is ignored");
        EXPECT_EQ(check("<OBJECTS_GENERATION> base_terrain GRASS"),
                  "'base_terrain' belongs in <LAND_GENERATION>, not in <OBJECTS_GENERATION>");
    }

    TEST(Checker, RelatedLocationOfARedefinition)
    {
        // The second "#const A" is the one reported.
        const std::string script = "#const A 1 #const A 2";
        const Analysis analysis = Analysis::Run(script);
        ASSERT_EQ(analysis.diagnostics.size(), 1u);
        ASSERT_EQ(analysis.diagnostics[0].related.size(), 1u);
        // The related location is the first A: "#const " is 7 bytes, so that A starts at offset 7.
        EXPECT_EQ(analysis.diagnostics[0].related[0].begin, 7u);
    }

    TEST(Checker, OneMistakeGivesOneDiagnostic)
    {
        // A missing "}" is reported once; what follows checks as usual.
        const std::string script = "<LAND_GENERATION> create_land { zone 1\ncreate_land { zone 2 }\n"
                                   "<OBJECTS_GENERATION> create_object GOLD { number_of_objects 5 }";
        // Only the unclosed block after the first create_land may be reported. The second
        // create_land, the section header and the complete create_object after it must add
        // nothing.
        const Analysis analysis = Analysis::Run(script);
        EXPECT_EQ(analysis.diagnostics.size(), 1u) << DescribeDiagnostics(script, analysis.diagnostics);
    }

    // Planted faults are found on their line, also after an include of a
    // standard file: one diagnostic each, the rest of the script unharmed.
    TEST(Checker, PlantedFaultsAreFoundOnTheirLines)
    {
        const std::string body = "<PLAYER_SETUP>\nrandom_placement\n"  // 2
                                 "<LAND_GENERATION>\n"  // 3
                                 "create_land { land_precent 10 base_sise 5 }\n"  // 4: two misspelt attributes
                                 "<OBJECTS_GENERATION>\n"  // 5
                                 "base_terrain GRASS\n"  // 6: command in the wrong section
                                 "if TINY_MAP\n"  // 7: never closed
                                 "/*x no comment\n"  // 8: glued mark
                                 "create_object GOLD { number_of_objects rnd(5, 7) }\n"  // 9: rnd with spaces
                                 "create_object STONE { number_of_objects 3\n"  // 10: missing "}"
                                 "<TERRAIN_GENERATION>\n";
        // Runs the body alone and then after one include line. Each const char* is converted to a
        // std::string, so the concatenation below works.
        for (const std::string prefix : {"", "#include_drs F_seasons.inc\n"}) {
            const std::string script = prefix + body;
            const Analysis analysis = Analysis::Run(script);
            std::vector<std::pair<std::uint32_t, std::string_view>> found;
            const LineIndex lines(script);
            // LineIndex counts lines from 0, hence the +1. shift removes the prefix's extra line,
            // so in both runs the lines match those noted in body.
            const std::uint32_t shift = prefix.empty() ? 0 : 1;
            for (const Diagnostic &d : analysis.diagnostics)
                found.emplace_back(lines.Position(d.begin).line + 1 - shift, d.code);
            const std::vector<std::pair<std::uint32_t, std::string_view>> expected = {
                {4, "unknown-name"}, {4, "unknown-name"}, {6, "wrong-section"}, {7, "unclosed-if"}, {8, "glued-comment-mark"}, {9, "split-rnd"}, {10, "unclosed-block"}};
            EXPECT_EQ(found, expected) << DescribeDiagnostics(script, analysis.diagnostics);
        }
    }

    TEST(Checker, TestingALabelOfANewerEditionIsHowScriptsStayCompatible)
    {
        // Testing a label from a newer edition is how a script works in both editions, so with
        // Classic an "if EMPIRE_WARS" gives no diagnostic.
        EXPECT_TRUE(Analysis::Run("if EMPIRE_WARS #define X endif", {Edition::Classic}).diagnostics.empty());
    }

    TEST(Checker, CancelledCheckStops)
    {
        // 20000 stray "}" tokens would each give a diagnostic if the check ran to its end.
        std::string script;
        for (int i = 0; i < 20000; ++i)
            script += "} ";
        const std::atomic<bool> cancelled{true};
        // Only the check receives the flag; the tree is parsed in full beforehand.
        const SyntaxTree tree = Parser::Parse(script);
        CheckOptions options;
        options.cancelled = &cancelled;
        // The flag is already set before the check starts. The bound only requires that not all
        // 20000 diagnostics come back, so it allows some found before the flag is read.
        EXPECT_LT(Checker::Check(script, tree, options).size(), 20000u);
    }

    TEST(Checker, DiagnosticsAreOrderedByPosition)
    {
        // The script packs several faults at different offsets. At least four diagnostics are
        // required so the ordering check compares enough of them.
        const std::string script = "} frobnicate /*x <LAND_GENERATION> base_terrain 12 if A";
        const Analysis analysis = Analysis::Run(script);
        ASSERT_GE(analysis.diagnostics.size(), 4u);
        for (std::size_t i = 1; i < analysis.diagnostics.size(); ++i)
            EXPECT_LE(analysis.diagnostics[i - 1].begin, analysis.diagnostics[i].begin);
    }

}  // namespace
}  // namespace rms
