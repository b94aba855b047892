/*
 * Checks LineIndex on its own. It splits a script into lines at CR LF, LF and lone CR, with each
 * line's end excluding its terminator. It maps offsets to line and column and back, clamps
 * out-of-range positions, and gives an empty script one line.
 */
#include "language/LineIndex.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    TEST(LineIndex, LinesEndAtCrLfLfAndLoneCr)
    {
        const std::string script = "ab\r\ncd\nef\rgh\r\r";
        const LineIndex index(script);
        ASSERT_EQ(index.LineCount(), 6u);
        const std::uint32_t starts[] = {0, 4, 7, 10, 13, 14};
        const std::uint32_t ends[] = {2, 6, 9, 12, 13, 14};
        for (std::uint32_t line = 0; line < 6; ++line) {
            EXPECT_EQ(index.LineStart(line), starts[line]) << line;
            EXPECT_EQ(index.LineEnd(line), ends[line]) << line;
        }
    }

    TEST(LineIndex, PositionAndOffsetRoundTrip)
    {
        const std::string script = "ab\r\ncd\nef\rgh";
        const LineIndex index(script);
        // Runs up to and including the script size, which is a valid position at the end of the
        // last line.
        for (std::uint32_t offset = 0; offset <= script.size(); ++offset) {
            if (offset < script.size() && (script[offset] == '\n'))
                continue;  // the LF of a CR LF pair belongs to the line end
            const LineColumn position = index.Position(offset);
            EXPECT_EQ(index.Offset(position), offset) << offset;
        }
        // Offset 5 is d, one byte into "cd"; offset 10 is g, the first byte after the lone CR at
        // 9.
        EXPECT_EQ(index.Position(5).line, 1u);
        EXPECT_EQ(index.Position(5).column, 1u);
        EXPECT_EQ(index.Position(10).line, 3u);
    }

    TEST(LineIndex, OffsetIsClampedToTheLine)
    {
        const LineIndex index("abc\nde");
        // Columns past a line's end clamp to that end (3 and 6), and a line past the last clamps
        // to the last line's start, 4.
        EXPECT_EQ(index.Offset({0, 99}), 3u);
        EXPECT_EQ(index.Offset({1, 99}), 6u);
        EXPECT_EQ(index.Offset({7, 0}), 4u);
    }

    TEST(LineIndex, EmptyScriptHasOneLine)
    {
        const LineIndex index("");
        EXPECT_EQ(index.LineCount(), 1u);
        EXPECT_EQ(index.LineEnd(0), 0u);
        EXPECT_EQ(index.Position(0).line, 0u);
    }

}  // namespace
}  // namespace rms
