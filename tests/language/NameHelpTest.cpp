/*
 * Tests NameHelp. ForWord gives a signature, edition and summary for built-in commands, sections,
 * directives and constants, and for names the script defines itself. The answer from an
 * AnalysisSummary must equal the one from the syntax tree. SignatureAt gives a call tip and the
 * active parameter for a cursor, marked by | in each case script.
 */
#include "tests/language/CursorScript.h"

#include "language/AnalysisSummary.h"
#include "language/NameHelp.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    TEST(NameHelp, DescribesEveryKindOfKnownName)
    {
        // Built-in names are found without appearing in the script; the tree only completes the
        // call.
        const std::string script = "<LAND_GENERATION>";
        const SyntaxTree tree = Parser::Parse(script);
        struct Case {
            const char *word;
            const char *signature;
            const char *edition;
        };
        // #const has an empty edition, and terrain_state shows both when it was added and when it
        // was removed.
        const Case cases[] = {
            {"create_land", "create_land { ... }", "since classic"},
            {"land_position", "land_position int int", "since classic"},
            {"terrain_state", "terrain_state int int int int", "since patch, removed in current"},
            {"<LAND_GENERATION>", "<LAND_GENERATION>", "since classic"},
            {"#const", "#const name value", ""},
            {"GRASS", "GRASS", "since classic"},
            {"DEATH_MATCH", "DEATH_MATCH", "since classic"},
        };
        for (const Case &c : cases) {
            const auto help = NameHelp::ForWord(script, tree, c.word);
            ASSERT_TRUE(help) << c.word;
            EXPECT_EQ(help->signature, c.signature);
            EXPECT_EQ(help->edition, c.edition) << c.word;
            EXPECT_FALSE(help->summary.empty()) << c.word;
        }
        EXPECT_EQ(NameHelp::ForWord(script, tree, "GRASS")->summary,
                  "terrain constant, id " + std::to_string(static_cast<int>(tables::FindConstant("GRASS")->value)));
        // Lookup is exact and case-sensitive: a misspelling or a capitalised command finds
        // nothing.
        EXPECT_FALSE(NameHelp::ForWord(script, tree, "create_lnd"));
        EXPECT_FALSE(NameHelp::ForWord(script, tree, "Create_land"));
    }

    TEST(NameHelp, OwnNamesShowTheirDefinitionLine)
    {
        const std::string script = "/* x */\n#const   GOLD_COUNT\t(3 + 4)\n#define BIG\n";
        const SyntaxTree tree = Parser::Parse(script);
        const auto help = NameHelp::ForWord(script, tree, "GOLD_COUNT");
        ASSERT_TRUE(help);
        EXPECT_EQ(help->signature, "#const GOLD_COUNT (3 + 4)");
        EXPECT_EQ(help->summary, "Defined by this script on line 2");
        // A #define without a value shows only its name.
        EXPECT_EQ(NameHelp::ForWord(script, tree, "BIG")->signature, "#define BIG");

        // What an editor keeps of the analysis answers the same.
        const AnalysisSummary summary = AnalysisSummary::Of(Analysis::Run(script));
        for (const char *word : {"GOLD_COUNT", "BIG", "create_land", "GRASS"}) {
            const auto fromTree = NameHelp::ForWord(script, tree, word);
            // The overload on a summary must match the tree-based answer field by field for own
            // names, commands and constants.
            const auto fromSummary = NameHelp::ForWord(summary, word);
            ASSERT_TRUE(fromSummary) << word;
            EXPECT_EQ(fromSummary->signature, fromTree->signature) << word;
            EXPECT_EQ(fromSummary->summary, fromTree->summary) << word;
            EXPECT_EQ(fromSummary->edition, fromTree->edition) << word;
        }
        // A prefix of a defined name does not match it.
        EXPECT_FALSE(NameHelp::ForWord(summary, "GOLD_COUN"));
    }

    struct SignatureCase {
        const char *script;
        // An empty signature means no call tip is expected at all.
        const char *signature;  // "" for no call tip
        std::uint32_t active;
    };

    TEST(NameHelp, SignatureFollowsTheArgumentBeingTyped)
    {
        // The active index moves to the next parameter only after the space that ends an argument.
        // The tip vanishes past the last parameter, for a half-typed name, inside a block or a
        // comment, and for a command without parameters; optional bracketed parameters count as
        // positions.
        const SignatureCase cases[] = {
            {"create_land {\n  land_position |", "land_position int int", 0},
            {"create_land {\n  land_position 5|", "land_position int int", 0},
            {"create_land {\n  land_position 5 |", "land_position int int", 1},
            {"create_land {\n  land_position 5 6|", "land_position int int", 1},
            {"create_land {\n  land_position 5 6 |", "", 0},
            {"create_land {\n  land_position|", "land_position int int", 0},
            {"create_land {\n  land_posit|", "", 0},
            {"ai_info_map_type MAP_TYPE_LAND 1 |", "ai_info_map_type map_type [int] [int] [int]", 2},
            {"create_object GOLD {|", "", 0},
            {"create_object GOLD {\n  |", "", 0},
            {"#const X |", "#const name value", 1},
            {"if |", "if label", 0},
            {"random_placement |", "", 0},
            {"/* land_position 5 | */", "", 0},
        };
        for (const SignatureCase &c : cases) {
            const CursorScript script = CursorScript::From(c.script);
            const SyntaxTree tree = Parser::Parse(script.text);
            const auto help = NameHelp::SignatureAt(script.text, tree, script.cursor);
            if (std::string(c.signature).empty()) {
                EXPECT_FALSE(help) << c.script;
                continue;
            }
            ASSERT_TRUE(help) << c.script;
            EXPECT_EQ(help->help.signature, c.signature) << c.script;
            EXPECT_EQ(help->activeParameter, c.active) << c.script;
        }
        const CursorScript script = CursorScript::From("ai_info_map_type |");
        const auto help = NameHelp::SignatureAt(script.text, Parser::Parse(script.text), script.cursor);
        ASSERT_TRUE(help);
        // Parameters are the signature's words after the name, with optional ones keeping their
        // brackets.
        EXPECT_EQ(help->parameters, (std::vector<std::string>{"map_type", "[int]", "[int]", "[int]"}));
    }

}  // namespace
}  // namespace rms
