/*
 * Runs Analysis::Run on every prefix of the samples, on random bytes and word soups, and on huge
 * or deeply nested inputs. ExpectSound checks each result: every range stays inside the text and
 * the tree's parent and child links agree. The random rounds also restart Lexer::LexLines at a
 * line start and compare its tokens and line starts with the full lex. Each loop stops at the
 * first fatal failure and reports which input caused it.
 */
#include "language/Checker.h"
#include "language/LineIndex.h"
#include "tests/language/SampleScripts.h"
#include "tests/support/DeepScripts.h"

#include <gtest/gtest.h>

#include <random>

namespace rms {
namespace {

    // What must hold for any input: ranges inside the script, a consistent
    // tree, and the lexer giving the same tokens when restarted at a line.
    void ExpectSound(const std::string &script, const Analysis &analysis)
    {
        const auto size = static_cast<std::uint32_t>(script.size());
        for (const Diagnostic &d : analysis.diagnostics) {
            ASSERT_LE(d.begin, d.end);
            ASSERT_LE(d.end, size);
            ASSERT_FALSE(d.code.empty());
            for (const Fix &fix : d.fixes) {
                ASSERT_LE(fix.begin, fix.end);
                ASSERT_LE(fix.end, size);
            }
        }
        const SyntaxTree &tree = analysis.tree;
        // Node 0 is the root and is skipped. Every other node's parent has a lower index, so
        // parents come before children and following parents upward always ends.
        for (NodeIndex i = 1; i < tree.nodes.size(); ++i) {
            const Node &node = tree.nodes[i];
            ASSERT_LT(node.parent, i);
            // A node's token range is half-open and never empty.
            ASSERT_LT(node.firstToken, node.endToken);
            ASSERT_LE(node.endToken, tree.lex.tokens.size());
            ASSERT_LE(tree.BeginOffset(i), tree.EndOffset(i));
            // Each listed child must point back to this node as its parent.
            for (const NodeIndex child : tree.Children(node))
                ASSERT_EQ(tree.nodes[child].parent, i);
        }
    }

    TEST(Robustness, EveryTruncationOfEverySample)
    {
        for (const char *name : {"land.rms", "water.rms", "random.rms"}) {
            const std::string sample = ReadSample(name);
            ASSERT_FALSE(sample.empty());
            // Goes up to and including sample.size(), so both the empty prefix and the whole
            // sample are checked.
            for (std::size_t length = 0; length <= sample.size(); ++length) {
                const std::string script = sample.substr(0, length);
                ExpectSound(script, Analysis::Run(script));
                // A failed ASSERT inside ExpectSound only leaves the helper. This check stops the
                // loop so a single fault reports one cut length instead of hundreds.
                if (::testing::Test::HasFatalFailure()) {
                    ADD_FAILURE() << name << " cut at " << length;
                    return;
                }
            }
        }
    }

    // Random bytes, and random soups of the language's own words, which reach
    // far more parser states than bytes do.
    TEST(Robustness, RandomBytesAndWordSoups)
    {
        static const char *const kWords[] = {
            "{", "}", "/*", "*/", "/*x", "x*/", "if", "elseif", "else", "endif", "start_random", "percent_chance",
            "end_random", "#define", "#const", "#include_drs", "<LAND_GENERATION>", "<OBJECTS_GENERATION>",
            "create_land", "create_object", "base_terrain", "zone", "land_position", "GRASS", "GOLD", "A", "32",
            "99", "-1", "rnd(1,5)", "rnd(5,1)", "(", "(A", "+", "B)", ")", "Create_Land", "\xff\xfe", "\r\n", "\r"};
        // A fixed seed makes every round repeat exactly from run to run.
        std::mt19937 random(20261212);
        for (int round = 0; round < 300; ++round) {
            std::string script;
            // Lengths run from 0 to 2999. Even rounds use that many bytes of any value. Odd rounds
            // use length / 4 words, each followed by a newline one time in eight and otherwise a
            // space.
            const std::size_t length = random() % 3000;
            if (round % 2 == 0) {
                for (std::size_t i = 0; i < length; ++i)
                    script += static_cast<char>(random() % 256);
            } else {
                for (std::size_t i = 0; i < length / 4; ++i) {
                    script += kWords[random() % std::size(kWords)];
                    script += random() % 8 == 0 ? '\n' : ' ';
                }
            }
            // round % 4 cycles the edition option through the values 0 to 3.
            const Analysis analysis = Analysis::Run(script, {static_cast<Edition>(round % 4)});
            ExpectSound(script, analysis);
            if (::testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "round " << round;
                return;
            }
            // Restarting the lexer at a random line start with the full lex's
            // depth there gives the full lex's tokens from there on.
            const LineIndex lines(script);
            const std::uint32_t line = static_cast<std::uint32_t>(random() % lines.LineCount());
            const std::uint32_t start = lines.LineStart(line);
            // The comment depth at the restart point is the number of comment openers minus the
            // number of closers among the tokens that begin before it.
            std::uint32_t depth = 0;
            std::size_t first = 0;
            const auto &tokens = analysis.tree.lex.tokens;
            for (; first < tokens.size() && tokens[first].begin < start; ++first)
                depth += tokens[first].kind == TokenKind::CommentOpen ? 1 : tokens[first].kind == TokenKind::CommentClose ? -1
                                                                                                                          : 0;
            // matched starts at the first token at or after the restart offset, and each restarted
            // token must equal the next one in the full lex.
            std::size_t matched = first;
            std::uint32_t nextLine = line + 1;
            Lexer::LexLines(
                script, start, static_cast<std::uint32_t>(script.size()), depth,
                [&](const Token &t) {
                    ASSERT_LT(matched, tokens.size());
                    EXPECT_EQ(t.begin, tokens[matched].begin);
                    EXPECT_EQ(t.kind, tokens[matched].kind);
                    ++matched;
                },
                [&](std::uint32_t s) { EXPECT_EQ(s, analysis.tree.lex.lines.Start(nextLine++)); });
            // The restarted lex must reach the end of the token list and of the line table, not
            // stop early.
            EXPECT_EQ(matched, tokens.size()) << "round " << round;
            EXPECT_EQ(nextLine, analysis.tree.lex.lines.Count()) << "round " << round;
        }
    }

    TEST(Robustness, HugeInputsOfOneKind)
    {
        // One 16 MiB word, deep nesting of every container, and a long run of
        // comment openers: all finish with diagnostics.
        const std::string word(16 << 20, 'x');
        // The single 16 MiB word gives exactly one diagnostic, and its message stays under 200
        // characters, so the word itself is not quoted in full.
        const Analysis one = Analysis::Run(word);
        ASSERT_EQ(one.diagnostics.size(), 1u);
        EXPECT_LT(one.diagnostics[0].message.size(), 200u);

        std::string deep;
        // Each repetition opens four nested containers and closes none, so the script ends with
        // 120000 open levels.
        for (int i = 0; i < 30000; ++i)
            deep += "if A start_random percent_chance 50 create_land { ";
        const Analysis nested = Analysis::Run(deep);
        EXPECT_FALSE(nested.diagnostics.empty());
        ExpectSound(deep, nested);

        // Nesting that would make a naive search of the open containers, or of
        // a node's parents, quadratic.
        const auto repeat = [](std::string_view words, int times) {
            std::string text;
            for (int i = 0; i < times; ++i)
                text += words;
            return text;
        };
        // Each script opens 60000 levels and then adds 60000 words that close nothing or belong
        // elsewhere, so a search of open containers or of parents on each word would be quadratic.
        for (const std::string &script :
             {repeat("if A ", 60000) + repeat("random_placement ", 60000), repeat("{ ", 60000) + repeat("endif ", 60000),
              repeat("start_random ", 60000) + repeat("end_random ", 60000),
              "create_land { " + repeat("if A ", 60000) + repeat("zone 1 ", 60000)}) {
            const Analysis analysis = Analysis::Run(script);
            EXPECT_FALSE(analysis.diagnostics.empty());
            ExpectSound(script, analysis);
        }

        // The openers nest, so only the outermost is reported as unclosed, at offset 0.
        std::string opens;
        for (int i = 0; i < 100000; ++i)
            opens += "/* ";
        const Analysis comments = Analysis::Run(opens);
        ASSERT_EQ(comments.diagnostics.size(), 1u);
        EXPECT_EQ(comments.diagnostics[0].code, "unclosed-comment");
        EXPECT_EQ(comments.diagnostics[0].begin, 0u);
    }

    // A mebibyte of nothing but nesting, of every kind: analysed whole,
    // without a call per level.
    TEST(Robustness, AMebibyteOfNestingOfEveryKind)
    {
        for (const DeepScript &deep : DeepScripts()) {
            SCOPED_TRACE(deep.name);
            // Each deep script must end with at least one diagnostic and still pass every
            // soundness check.
            const Analysis analysis = Analysis::Run(deep.text);
            EXPECT_FALSE(analysis.diagnostics.empty());
            ExpectSound(deep.text, analysis);
        }
    }

}  // namespace
}  // namespace rms
