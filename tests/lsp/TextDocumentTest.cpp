#include "lsp/CodePage1252.h"
#include "lsp/TextDocument.h"

#include <gtest/gtest.h>

using lsp::CodePage1252;
using lsp::Position;
using lsp::TextDocument;

TEST(TextDocument, ProtocolColumnsCountBytesAbove127AsOneUnit)
{
    // What the client holds: "é€😀 GOLD" has "GOLD" at UTF-16 column 5.
    TextDocument document(CodePage1252::FromUtf8("x\n\u00E9\u20AC\U0001F600 GOLD\r\nend"), 1);
    EXPECT_EQ(document.Text().substr(document.OffsetOf({1, 5}), 4), "GOLD");
    const Position end = document.PositionOf(static_cast<std::uint32_t>(document.Text().find("end")));
    EXPECT_EQ(end.line, 2u);
    EXPECT_EQ(end.character, 0u);
}

TEST(TextDocument, AppliesIncrementalEditsAcrossLineEnds)
{
    TextDocument document("one\r\ntwo\rthree\nfour", 1);
    struct Case {
        Position from, to;
        std::string text, expected;
    };
    const Case cases[] = {
        {{0, 3}, {1, 0}, " ", "one two\rthree\nfour"},  // joins over CR LF
        {{0, 7}, {0, 7}, "\xE9", "one two\xE9\rthree\nfour"},
        {{2, 9}, {2, 0}, "", "one two\xE9\rthree\n"},  // reversed range, clamped past the end
        {{9, 9}, {9, 9}, "!", "one two\xE9\rthree\n!"},  // past the last line appends
    };
    for (const Case &c : cases) {
        document.Replace(c.from, c.to, c.text);
        EXPECT_EQ(document.Text(), c.expected);
    }
}
