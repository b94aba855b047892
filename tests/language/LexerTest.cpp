/*
 * Tests the lexer in four ways. A table with one script per lexical rule is run through
 * Lexer::Lex, and each result is compared with the expected token texts and kinds, the final
 * comment depth and the unclosed-comment value. A seeded random test checks token spans and line
 * starts against a plain byte-by-byte reference scan. Other tests check line and column positions
 * across CR LF, LF and lone CR. They also check that Lexer::LexLines, restarted at any line start
 * with the comment depth at that point, reproduces the rest of the full lex.
 */
#include "language/Lexer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace rms {
namespace {

    using Kind = TokenKind;

    // One table row: name becomes the test's name suffix, and tokens lists the expected (text,
    // kind) pairs in order.
    struct LexCase {
        const char *name;
        std::string script;
        std::vector<std::pair<std::string, Kind>> tokens;
        std::uint32_t finalDepth = 0;
        std::int64_t unclosed = -1;
    };

    // Pairs each token's text, cut from the same script it was lexed from, with its kind, so rows
    // compare what tokens cover rather than raw offsets; passing a different script would slice
    // the wrong bytes.
    std::vector<std::pair<std::string, Kind>> TokensOf(const std::string &script, const LexResult &result)
    {
        std::vector<std::pair<std::string, Kind>> out;
        for (const Token &t : result.tokens)
            out.emplace_back(std::string(t.Text(script)), t.kind);
        return out;
    }

    // One case per lexical rule of the language.
    const std::vector<LexCase> kCases = {
        {"Empty", "", {}},
        {"OnlyWhitespace", " \t\r\n\v\f ", {}},
        {"WordsSplitAtEveryAsciiSpace", "a\tb\vc\fd e\nf\rg\r\nh", {{"a", Kind::Word}, {"b", Kind::Word}, {"c", Kind::Word}, {"d", Kind::Word}, {"e", Kind::Word}, {"f", Kind::Word}, {"g", Kind::Word}, {"h", Kind::Word}}},
        {"NulAndHighBytesAreWordBytes", std::string("a\0b \xc2\xa0 \xff", 8), {{std::string("a\0b", 3), Kind::Word}, {"\xc2\xa0", Kind::Word}, {"\xff", Kind::Word}}},
        {"Comment", "x /* a b */ y", {{"x", Kind::Word}, {"/*", Kind::CommentOpen}, {"a", Kind::CommentWord}, {"b", Kind::CommentWord}, {"*/", Kind::CommentClose}, {"y", Kind::Word}}},
        {"CommentsNest", "/* /* a */ b */ c", {{"/*", Kind::CommentOpen}, {"/*", Kind::CommentOpen}, {"a", Kind::CommentWord}, {"*/", Kind::CommentClose}, {"b", Kind::CommentWord}, {"*/", Kind::CommentClose}, {"c", Kind::Word}}},
        {"UnclosedCommentRunsToTheEnd", "a /* b /* c */ d", {{"a", Kind::Word}, {"/*", Kind::CommentOpen}, {"b", Kind::CommentWord}, {"/*", Kind::CommentOpen}, {"c", Kind::CommentWord}, {"*/", Kind::CommentClose}, {"d", Kind::CommentWord}}, 1, 1},
        {"GluedMarksAreWords", "/*x*/ /**** text*/ /*a", {{"/*x*/", Kind::Word}, {"/****", Kind::Word}, {"text*/", Kind::Word}, {"/*a", Kind::Word}}},
        {"GluedCloseDoesNotCloseAComment", "/* note*/ a", {{"/*", Kind::CommentOpen}, {"note*/", Kind::CommentWord}, {"a", Kind::CommentWord}}, 1, 0},
        {"StrayCloseIsAWord", "*/ a", {{"*/", Kind::Word}, {"a", Kind::Word}}},
        {"BracesMustStandAlone", "GOLD{ { }", {{"GOLD{", Kind::Word}, {"{", Kind::Word}, {"}", Kind::Word}}},
        {"RndIsOneTokenWithoutSpaces", "rnd(1,5) rnd(5, 7)", {{"rnd(1,5)", Kind::Word}, {"rnd(5,", Kind::Word}, {"7)", Kind::Word}}},
        {"CommentMarkAtTheVeryEnd", "a /*", {{"a", Kind::Word}, {"/*", Kind::CommentOpen}}, 1, 1},
    };

    // Empty fixture that only lets TEST_P receive LexCase parameters.
    class LexerRules : public ::testing::TestWithParam<LexCase> { };

    TEST_P(LexerRules, GivesTheExpectedTokens)
    {
        const LexCase &c = GetParam();
        // Lex checks all three outputs per row, so a row must state depth and unclosed whenever a
        // comment stays open.
        const LexResult result = Lexer::Lex(c.script);
        EXPECT_EQ(TokensOf(c.script, result), c.tokens);
        EXPECT_EQ(result.finalDepth, c.finalDepth);
        EXPECT_EQ(result.unclosedComment, c.unclosed);
    }

    // Names each instance after the row's name, so gtest requires names to be unique identifiers
    // of letters, digits and underscores.
    INSTANTIATE_TEST_SUITE_P(Lexer, LexerRules, ::testing::ValuesIn(kCases),
                             [](const auto &info) { return std::string(info.param.name); });

    // The lexer reads words several bytes at a time: on words of every length
    // with separators, control bytes and high bytes at every position, its
    // tokens and line starts are those of a plain byte-by-byte scan.
    TEST(Lexer, SplitsLikeAByteByByteScan)
    {
        // The length is given explicitly because the literal holds a NUL byte; the doubled space
        // raises its odds, and \x08 and \x0e sit just outside the \t..\r separator range to probe
        // its edges.
        const std::string alphabet("  \t\n\r\v\f\0\x01\x08\x0e\x1f!azZ\x7f\x80\xa0\xff", 20);
        // Fixed seed so a failing round can be reproduced from its number.
        std::mt19937 random(7);
        for (int round = 0; round < 2000; ++round) {
            std::string script;
            const std::size_t length = random() % 64;
            // wordy is 0 to 3, so a byte is 'w' with odds 0, 2/8, 4/8 or 6/8, which gives some
            // rounds long unbroken words.
            const std::size_t wordy = random() % 4;  // rounds with long words and few separators
            for (std::size_t i = 0; i < length; ++i)
                script += random() % 8 < wordy * 2 ? 'w' : alphabet[random() % alphabet.size()];
            std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
            std::vector<std::uint32_t> starts = {0};
            for (std::uint32_t pos = 0; pos < script.size();) {
                const char c = script[pos];
                if (c == '\r' || c == '\n') {
                    // CR LF is one line end, so "a\r\nb" gives starts {0, 3}, not {0, 2, 3}.
                    pos += c == '\r' && pos + 1 < script.size() && script[pos + 1] == '\n' ? 2 : 1;
                    starts.push_back(pos);
                } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
                    ++pos;
                } else {
                    // A word is any run of bytes that are neither space nor 9..13, so NUL, other
                    // control bytes, DEL and high bytes stay inside words.
                    const std::uint32_t begin = pos;
                    while (pos < script.size() && script[pos] != ' ' && !(script[pos] >= '\t' && script[pos] <= '\r'))
                        ++pos;
                    words.emplace_back(begin, pos);
                }
            }
            const LexResult result = Lexer::Lex(script);
            std::vector<std::pair<std::uint32_t, std::uint32_t>> lexed;
            for (const Token &t : result.tokens)
                lexed.emplace_back(t.begin, t.end);
            std::vector<std::uint32_t> lexedStarts;
            for (std::uint32_t line = 0; line < result.lines.Count(); ++line)
                lexedStarts.push_back(result.lines.Start(line));
            // ASSERT stops at the first bad round and prints its number, since later rounds add
            // nothing once one fails.
            ASSERT_EQ(lexed, words) << "round " << round;
            ASSERT_EQ(lexedStarts, starts) << "round " << round;
        }
    }

    TEST(Lexer, LineAndColumnAcrossEveryLineEnd)
    {
        const std::string script = "ab cd\r\n  e\n\nf\rg\r\r h";
        const LexResult result = Lexer::Lex(script);
        struct Where {
            std::string text;
            std::uint32_t line, column, begin;
        };
        const std::vector<Where> expected = {
            {"ab", 0, 0, 0}, {"cd", 0, 3, 3}, {"e", 1, 2, 9}, {"f", 3, 0, 12}, {"g", 4, 0, 14}, {"h", 6, 1, 18}};
        ASSERT_EQ(result.tokens.size(), expected.size());
        // Six line ends give seven lines.
        EXPECT_EQ(result.lines.Count(), 7u);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Token &t = result.tokens[i];
            EXPECT_EQ(t.Text(script), expected[i].text);
            const LineColumn where = result.lines.Position(t.begin);
            EXPECT_EQ(where.line, expected[i].line) << expected[i].text;
            EXPECT_EQ(where.column, expected[i].column) << expected[i].text;
            EXPECT_EQ(t.begin, expected[i].begin) << expected[i].text;
            EXPECT_EQ(t.end, expected[i].begin + expected[i].text.size()) << expected[i].text;
        }
    }

    // Re-lexing from any line start with the depth the full lex had there gives
    // exactly the tokens and line starts of the full lex from that line on.
    TEST(Lexer, RestartsAtAnyLineStartWithItsDepth)
    {
        // Mixes every line end, a nested comment across a CR LF and a lone CR, and a trailing LF,
        // so the last line start equals the script size.
        const std::string script = "a /* b\r\n/* c */\rd */ e\n\nf /*\ng */ h\n";
        const LexResult full = Lexer::Lex(script);
        std::vector<std::uint32_t> lineStarts = {0};
        // Reference starts: a CR LF pair is skipped to its LF, then the offset after each
        // line-ending byte opens a line.
        for (std::uint32_t i = 0; i < script.size(); ++i) {
            if (script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n')
                ++i;
            if (script[i] == '\n' || script[i] == '\r')
                lineStarts.push_back(i + 1);
        }
        ASSERT_EQ(full.lines.Count(), lineStarts.size());
        for (std::uint32_t line = 0; line < lineStarts.size(); ++line)
            EXPECT_EQ(full.lines.Start(line), lineStarts[line]) << "line " << line;
        for (std::uint32_t line = 0; line < lineStarts.size(); ++line) {
            const std::uint32_t start = lineStarts[line];
            std::uint32_t depth = 0;
            std::size_t first = 0;
            // Counts open and close marks before the restart point to get the depth there; first
            // stops at the first token at or after start.
            for (; first < full.tokens.size() && full.tokens[first].begin < start; ++first) {
                if (full.tokens[first].kind == TokenKind::CommentOpen)
                    ++depth;
                else if (full.tokens[first].kind == TokenKind::CommentClose)
                    --depth;
            }
            std::vector<Token> again;
            std::vector<std::uint32_t> startsAgain;
            // The line-start callback reports only the lines after the one lexing began on, and
            // the return value is the depth at the range end; for the last, empty line no tokens
            // or starts come back.
            const std::uint32_t endDepth = Lexer::LexLines(
                script, start, static_cast<std::uint32_t>(script.size()), depth,
                [&](const Token &t) { again.push_back(t); }, [&](std::uint32_t s) { startsAgain.push_back(s); });
            EXPECT_EQ(startsAgain, std::vector<std::uint32_t>(lineStarts.begin() + line + 1, lineStarts.end()))
                << "line " << line;
            ASSERT_EQ(again.size(), full.tokens.size() - first) << "line " << line;
            for (std::size_t i = 0; i < again.size(); ++i) {
                const Token &a = again[i];
                const Token &b = full.tokens[first + i];
                EXPECT_TRUE(a.begin == b.begin && a.end == b.end && a.kind == b.kind)
                    << "line " << line << " token " << i;
            }
            // Every restart point must reach the same end depth as the full lex.
            EXPECT_EQ(endDepth, full.finalDepth);
        }
    }

    TEST(Lexer, LexesOneLineRangeOnly)
    {
        const std::string script = "a\nb c\nd";
        std::vector<std::string> words;
        std::vector<std::uint32_t> starts;
        // Range [2, 6) covers "b c\n"; the start 6 that follows its LF is still reported, but "d"
        // beyond the range is not lexed.
        const std::uint32_t depth = Lexer::LexLines(
            script, 2, 6, 0, [&](const Token &t) { words.emplace_back(t.Text(script)); },
            [&](std::uint32_t s) { starts.push_back(s); });
        EXPECT_EQ(words, (std::vector<std::string>{"b", "c"}));
        EXPECT_EQ(starts, std::vector<std::uint32_t>{6});
        EXPECT_EQ(depth, 0u);
    }

    TEST(Token, GluedCommentMarks)
    {
        for (const char *glued : {"/*x", "x*/", "/*x*/", "/****", "/*/"})
            EXPECT_TRUE(IsGluedCommentMark(glued)) << glued;
        for (const char *plain : {"/*", "*/", "a", "*", "/", "a/*b"})
            EXPECT_FALSE(IsGluedCommentMark(plain)) << plain;
    }

}  // namespace
}  // namespace rms
