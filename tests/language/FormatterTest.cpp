/*
 * Tests the formatter against fixed script and result pairs, misleading comment marks it must
 * refuse, line ranges, hostile nesting, random scripts, and every repository script plus generated
 * skeletons. Most tests check a result three ways: against the expected text where one is given,
 * by comparing the lexer's token texts and kinds before and after, and by formatting the result
 * again with the same options to see that nothing changes. A refused script must come back byte
 * for byte, with a reason. Split, Tabs and Width each build default FormatOptions with a single
 * field changed.
 */
#include "language/Formatter.h"
#include "language/TokenLevels.h"

#include "generator/SkeletonComposer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace rms {
namespace {

    // One statement per line, as the OneStatementPerLineWhenAsked case expects; every other option
    // keeps its default.
    FormatOptions Split()
    {
        FormatOptions options;
        options.breaks = StatementBreaks::OnePerLine;
        return options;
    }

    // One tab for each nesting level instead of spaces: TabsOnePerLevel turns two levels into two
    // tabs.
    FormatOptions Tabs()
    {
        FormatOptions options;
        options.style = IndentStyle::Tabs;
        return options;
    }

    // Spaces per level; the cases without options expect two, and Width(4) gives four.
    FormatOptions Width(unsigned width)
    {
        FormatOptions options;
        options.indentWidth = width;
        return options;
    }

    // The name becomes the test's own name through the lambda at the end of the instantiation, so
    // each must be a valid and unique test name.
    struct FormatCase {
        const char *name;
        std::string script;
        std::string formatted;
        FormatOptions options = {};
    };

    // Token texts and kinds: what the game reads, independent of the formatter's own check.
    std::vector<std::pair<std::string, TokenKind>> Words(std::string_view script)
    {
        std::vector<std::pair<std::string, TokenKind>> words;
        // Comparing both text and kind of every token means any edit that splits, joins or alters
        // a token, or changes what kind the lexer reads it as, fails the test, whatever the
        // formatter itself believes.
        for (const Token &token : Lexer::Lex(script).tokens)
            words.emplace_back(std::string(token.Text(script)), token.kind);
        return words;
    }

    class FormatTable : public ::testing::TestWithParam<FormatCase> { };

    // Each case must format without refusal, give exactly the expected text, keep the script's
    // tokens, and be a fixed point: formatting the result again with the same options returns it
    // unchanged.
    TEST_P(FormatTable, FormatsAsExpectedAndOnlyOnce)
    {
        const FormatCase &c = GetParam();
        const FormatResult result = Formatter::Format(c.script, c.options);
        EXPECT_FALSE(result.Refused()) << result.refusal;
        EXPECT_EQ(result.text, c.formatted);
        EXPECT_EQ(Words(result.text), Words(c.script));
        EXPECT_EQ(Formatter::Format(result.text, c.options).text, result.text) << "formatting twice changed it";
    }

    // EightBitBytesAndNulAreWordBytes builds its strings with explicit lengths, 17 and 19, so the
    // NUL byte is kept instead of ending the literal; the two extra bytes are the two spaces of
    // indent added before it. TrailingWhitespaceGoesAndEachLineKeepsItsEnd shows that each line
    // keeps its own ending, CRLF, lone CR or LF, and a last line without an ending stays without
    // one.
    INSTANTIATE_TEST_SUITE_P(
        Formatter, FormatTable,
        ::testing::Values(
            FormatCase{"BlocksIndentByNesting",
                       "<LAND_GENERATION>\ncreate_land {\nterrain_type GRASS\n      land_percent 10\n}\n",
                       "<LAND_GENERATION>\ncreate_land {\n  terrain_type GRASS\n  land_percent 10\n}\n"},
            FormatCase{"BraceOnItsOwnLineStaysWithItsCommand",
                       "<LAND_GENERATION>\n  create_land\n    {\n  terrain_type GRASS\n    }\n",
                       "<LAND_GENERATION>\ncreate_land\n{\n  terrain_type GRASS\n}\n"},
            FormatCase{"BranchesIndentAndTheirWordsLineUp",
                       "if A\n#define B\nelseif C\ncreate_land {\nif D\nland_percent 5\nendif\n}\nelse\n#define E\nendif\n",
                       "if A\n  #define B\nelseif C\n  create_land {\n    if D\n      land_percent 5\n    endif\n  }\n"
                       "else\n  #define E\nendif\n"},
            FormatCase{"ChancesStandInsideTheirRandomBlock",
                       "start_random\npercent_chance 30\n#define A\npercent_chance 70\n#define B\nend_random\n",
                       "start_random\n  percent_chance 30\n    #define A\n  percent_chance 70\n    #define B\nend_random\n"},
            FormatCase{"BlockSharedAfterEndif",
                       "<OBJECTS_GENERATION>\nif A\ncreate_object GOLD\nelse\ncreate_object STONE\nendif\n{\nnumber_of_objects 5\n}\n",
                       "<OBJECTS_GENERATION>\nif A\n  create_object GOLD\nelse\n  create_object STONE\nendif\n{\n  "
                       "number_of_objects 5\n}\n"},
            FormatCase{"ContinuedArgumentsStandOneDeeper", "#const\nX\n5\n  land_position 10\n20\n",
                       "#const\n  X\n  5\nland_position 10\n  20\n"},
            FormatCase{"TrailingWhitespaceGoesAndEachLineKeepsItsEnd",
                       "create_land { \t\r\nterrain_type GRASS  \rland_percent 5\t\n\n   \r\n}  ",
                       "create_land {\r\n  terrain_type GRASS\r  land_percent 5\n\n\r\n}"},
            FormatCase{"CommentsKeepEveryByte",
                       "create_land {\n      /* one line */ terrain_type GRASS\n/* two   \n      lines,  \n kept */\n   "
                       "/* inside */\n}\n",
                       "create_land {\n  /* one line */ terrain_type GRASS\n/* two   \n      lines,  \n kept */\n  "
                       "/* inside */\n}\n"},
            FormatCase{"NestedCommentsAndBlankLinesInsideThem", "  /* a /* b */\n   \n  c */\n   x\n",
                       "  /* a /* b */\n   \n  c */\nx\n"},
            FormatCase{"TabsOnePerLevel", "create_land {\nif A\nterrain_type GRASS\nendif\n}\n",
                       "create_land {\n\tif A\n\t\tterrain_type GRASS\n\tendif\n}\n", Tabs()},
            FormatCase{"IndentWidthIsASetting", "create_land {\nterrain_type GRASS\n}\n",
                       "create_land {\n    terrain_type GRASS\n}\n", Width(4)},
            FormatCase{"StatementsStayTogetherUnlessAsked", "create_land { terrain_type GRASS land_percent 5 }\n",
                       "create_land { terrain_type GRASS land_percent 5 }\n"},
            FormatCase{"OneStatementPerLineWhenAsked",
                       "<LAND_GENERATION> create_land { terrain_type GRASS /* lush */ land_percent 5 } if A "
                       "#define B else #define C endif\nstart_random percent_chance 50 #define D end_random",
                       "<LAND_GENERATION>\ncreate_land {\n  terrain_type GRASS /* lush */\n  land_percent 5\n}\nif A\n  "
                       "#define B\nelse\n  #define C\nendif\nstart_random\n  percent_chance 50\n    #define "
                       "D\nend_random",
                       Split()},
            FormatCase{"SplitLinesOfALastLineWithoutEndUseTheScriptsEnd",
                       "<PLAYER_SETUP>\r\nrandom_placement behavior_version 2", "<PLAYER_SETUP>\r\nrandom_placement\r\nbehavior_version 2",
                       Split()},
            FormatCase{"UnbalancedStructureStillFormats", "}\nendif\ncreate_land {\nif A\nterrain_type GRASS\n",
                       "}\nendif\ncreate_land {\n  if A\n    terrain_type GRASS\n"},
            FormatCase{"EightBitBytesAndNulAreWordBytes", std::string("if \xe9t\xe9\n\x00x\xff\nendif\n", 17),
                       std::string("if \xe9t\xe9\n  \x00x\xff\nendif\n", 19)},
            FormatCase{"WholeGluedCommentIsJustAWord", "create_land {\n/*x*/\n}\n", "create_land {\n  /*x*/\n}\n"},
            FormatCase{"WholeGluedCommentInsideACommentIsFine", "  /* a /*x*/ b */\n", "/* a /*x*/ b */\n"},
            FormatCase{"EmptyScript", "", ""}),
        [](const auto &info) { return std::string(info.param.name); });

    // Scripts whose comment marks read differently to a person than to the
    // game are left exactly as they are, with a reason that names the line.
    TEST(Formatter, LeavesMisleadingCommentMarksAloneAndSaysWhere)
    {
        const struct {
            std::string script;
            std::string reason;
        } cases[] = {
            {"create_land {\nterrain_type GRASS\n/* never closed\n}\n", "Line 3: this comment never closes"},
            {"create_land {\n/*glued opening\nterrain_type GRASS }\n", "Line 2: '/*glued' is one word"},
            {"create_land {\n/* closing glued*/\nterrain_type GRASS */ }\n", "Line 2: 'glued*/' is one word"},
            {"  x\n  text*/\n", "Line 2: 'text*/' is one word"},
        };
        // These scripts hold one comment mark glued to a word, or one that never closes, so the
        // game and a reader would split comments differently.
        for (const auto &c : cases) {
            const FormatResult result = Formatter::Format(c.script, {});
            EXPECT_TRUE(result.Refused()) << c.script;
            // A refused script is returned exactly as given, not partly formatted.
            EXPECT_EQ(result.text, c.script);
            // rfind with position 0 can only match at the start, so the refusal must begin with
            // the reason; the line numbers in reasons count from 1.
            EXPECT_EQ(result.refusal.rfind(c.reason, 0), 0u) << result.refusal;
        }
    }

    // A range formats whole lines and leaves every other line's bytes alone,
    // while the lines it formats still indent by the nesting around them.
    TEST(Formatter, RangeFormatsOnlyItsWholeLines)
    {
        // Every line ends in spaces, so the expected texts show which lines were touched: a
        // formatted line loses its trailing spaces, an untouched one keeps them.
        const std::string script = "create_land {   \nif A  \nterrain_type GRASS  \nendif  \n}  \n";
        const struct {
            LineSpan span;
            std::string formatted;
        } cases[] = {
            {{2, 2}, "create_land {   \nif A  \n    terrain_type GRASS\nendif  \n}  \n"},
            {{1, 3}, "create_land {   \n  if A\n    terrain_type GRASS\n  endif\n}  \n"},
            {{4, 9}, "create_land {   \nif A  \nterrain_type GRASS  \nendif  \n}\n"},
            {{0, 0}, "create_land {\nif A  \nterrain_type GRASS  \nendif  \n}  \n"},
        };
        // A LineSpan names its first and last lines, both included, counting from 0: {2,2} formats
        // only the terrain_type line, which still gets four spaces because it sits two levels
        // deep. {4,9} reaches past the last line and formats just the closing brace, while {0,0}
        // only trims the first line.
        for (const auto &c : cases) {
            const FormatResult result = Formatter::Format(script, {}, c.span);
            EXPECT_EQ(result.text, c.formatted) << c.span.first << "-" << c.span.last;
        }
        const FormatResult split = Formatter::Format("if A #define B endif\nif C #define D endif\n", Split(), {1, 1});
        EXPECT_EQ(split.text, "if A #define B endif\nif C\n  #define D\nendif\n");
    }

    // Hostile nesting indents no deeper than a stated level, so that the
    // result cannot grow with the square of the script.
    TEST(Formatter, DeepNestingStopsAtTheMaximumLevel)
    {
        // 5000 opening braces, each on its own line, then a word; none of them close.
        std::string script;
        for (int i = 0; i < 5000; ++i)
            script += "{\n";
        script += "x\n";
        const FormatResult result = Formatter::Format(script, {});
        EXPECT_FALSE(result.Refused());
        // The word stands at exactly kMaxLevel levels of two spaces, however many braces enclose
        // it.
        EXPECT_NE(result.text.find("\n" + std::string(TokenLevels::kMaxLevel * 2, ' ') + "x\n"), std::string::npos);
        // Each of the roughly 5000 lines can gain at most kMaxLevel levels of two spaces, plus 200
        // bytes of slack; without the cap the indent would grow with the nesting and the output
        // with its square.
        EXPECT_LT(result.text.size(), script.size() + 5000 * TokenLevels::kMaxLevel * 2 + 200);
    }

    // Random scripts of the language's words and of random bytes: the
    // formatter's own check never fails, and what it formats settles at once.
    TEST(Formatter, RandomScriptsKeepTheirTokensAndSettleInOneRun)
    {
        // Besides the language's words, the list holds a byte 0xff, CRLF, lone CR, vertical tab
        // and a glued comment, so that odd whitespace and line endings are exercised too.
        static const char *const kWords[] = {
            // More closing marks than opening ones, so that most comments close.
            "{", "}", "/*", "*/", "*/", "*/", "if", "elseif", "else", "endif", "start_random", "percent_chance", "end_random",
            "#define", "#const", "<LAND_GENERATION>", "create_land", "terrain_type", "land_position", "GRASS", "A",
            "32", "rnd(1,5)", "(A", "+", "B)", "/*x*/", "\xff", "\r\n", "\r", "\n", "\n\n", "\t", "\v", "   "};
        // A fixed seed makes every run produce the same 400 scripts, so a failing round number can
        // be reproduced.
        std::mt19937 random(20261213);
        int formatted = 0;
        for (int round = 0; round < 400; ++round) {
            std::string script;
            const std::size_t length = random() % 2000;
            for (std::size_t i = 0; i < length; ++i) {
                // Every fourth round is raw random bytes; the others are words separated by a
                // newline about one time in three, otherwise by a space.
                if (round % 4 == 0) {
                    script += static_cast<char>(random() % 256);
                } else {
                    script += kWords[random() % std::size(kWords)];
                    script += random() % 3 == 0 ? "\n" : " ";
                }
            }
            // Options cycle with the round: one statement per line, then tabs, then the defaults.
            const FormatOptions options = round % 3 == 0 ? Split() : round % 3 == 1 ? Tabs()
                                                                                    : FormatOptions{};
            const FormatResult once = Formatter::Format(script, options);
            // This refusal text marks the formatter's own check that the result reads the same as
            // the script; that check failing on any input is a test failure.
            ASSERT_EQ(once.refusal.find("would not read the same"), std::string::npos) << "round " << round;
            // Other refusals, such as for misleading comment marks, are allowed, but the script
            // must then come back unchanged.
            if (once.Refused()) {
                EXPECT_EQ(once.text, script);
                continue;
            }
            ++formatted;
            ASSERT_EQ(Words(once.text), Words(script)) << "round " << round;
            ASSERT_EQ(Formatter::Format(once.text, options).text, once.text) << "round " << round;
        }
        // More than half of the 400 rounds must actually format, so the test cannot pass by having
        // everything refused.
        EXPECT_GT(formatted, 200) << "most scripts have their comments closed";
    }

    std::vector<std::string> RepositoryScripts()
    {
        std::vector<std::string> paths;
        // The walk covers the whole source tree, including tests and data, so every .rms file
        // found there is formatted.
        const std::filesystem::path root = MAPSMITH_SOURCE_DIR;
        for (auto entry = std::filesystem::recursive_directory_iterator(root);
             entry != std::filesystem::recursive_directory_iterator(); ++entry) {
            // Build trees hold copies and outputs, not scripts of the repository.
            const std::string top = std::filesystem::relative(entry->path(), root).begin()->string();
            // At depth 0 the first component of the relative path is the entry's own name; a
            // top-level entry whose name starts with "build" or "." is skipped, and
            // disable_recursion_pending keeps the iterator from entering it.
            if (entry.depth() == 0 && (top.starts_with("build") || top.starts_with("."))) {
                entry.disable_recursion_pending();
                continue;
            }
            if (entry->is_regular_file() && entry->path().extension() == ".rms")
                paths.push_back(entry->path().string());
        }
        return paths;
    }

    std::vector<std::string> Skeletons()
    {
        std::vector<std::string> scripts;
        // 16 settings: base terrain i % 23 and zone mode i % 4, while bits of i switch the extra
        // resources, fish and relics; comments and wolves both follow bit 0.
        for (int i = 0; i < 16; ++i) {
            GenerationSettings settings;
            settings.m_nBaseTerrain = i % 23;
            settings.m_nZoneMode = i % 4;
            settings.m_bComments = i & 1;
            settings.m_bExtraResources = (i >> 1) & 1;
            settings.m_bFish = (i >> 2) & 1;
            settings.m_bRelics = (i >> 3) & 1;
            settings.m_bWolves = i & 1;
            std::string script;
            // The composer hands the script over in chunks, which are joined into one string.
            SkeletonComposer::Compose(settings, [&](std::string_view chunk) { script += chunk; });
            scripts.push_back(std::move(script));
        }
        return scripts;
    }

    // Every script of the repository and the generator's skeletons keep
    // their tokens under every option, and a second run changes nothing.
    TEST(Formatter, RepositoryScriptsAndSkeletonsKeepTheirTokens)
    {
        std::vector<std::pair<std::string, std::string>> scripts;
        for (const std::string &path : RepositoryScripts()) {
            // Binary mode keeps CR bytes, so the line-ending handling is tested on the files as
            // stored.
            std::ifstream in(path, std::ios::binary);
            scripts.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        // At least ten scripts must be found, so that a wrong root or an empty walk does not pass
        // silently.
        ASSERT_GE(scripts.size(), 10u);
        for (std::string &skeleton : Skeletons())
            scripts.emplace_back("skeleton", std::move(skeleton));
        // Width(0), indenting no space per level, is among the options, and under every one of
        // them no repository script or skeleton may be refused.
        for (const FormatOptions &options : {FormatOptions{}, Split(), Tabs(), Width(0)}) {
            for (const auto &[name, script] : scripts) {
                const FormatResult once = Formatter::Format(script, options);
                EXPECT_FALSE(once.Refused()) << name << ": " << once.refusal;
                EXPECT_EQ(Words(once.text), Words(script)) << name;
                EXPECT_EQ(Formatter::Format(once.text, options).text, once.text) << name;
            }
        }
    }

}  // namespace
}  // namespace rms
