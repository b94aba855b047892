/*
 * Holds every golden script to three checks. The golden bytes must end each line in CRLF and start
 * with a header naming the script. The composer's text must equal the golden with carriage returns
 * removed. SkeletonFileWriter must write exactly the golden bytes as the only file in a scratch
 * current folder.
 */
#include "generator/SkeletonFileWriter.h"

#include "tests/support/ComposedScripts.h"
#include "tests/support/GoldenScripts.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string WithoutCr(std::string text)
{
    std::erase(text, '\r');
    return text;
}

class GoldenScriptTest : public testing::TestWithParam<GoldenScript> { };

TEST_P(GoldenScriptTest, GoldenFileEndsEveryLineInCrLf)
{
    const std::string golden = GoldenBytes(GetParam());
    ASSERT_FALSE(golden.empty());
    // Equal counts and no doubled carriage return tie each line feed to a single carriage return.
    EXPECT_EQ(std::ranges::count(golden, '\r'), std::ranges::count(golden, '\n'));
    EXPECT_EQ(golden.find("\r\r"), std::string::npos);
    EXPECT_TRUE(golden.starts_with("/* *** " + GetParam().name + " *** */\r\n"));
}

TEST_P(GoldenScriptTest, ComposerDeliversTheGoldenTextWithLineFeeds)
{
    EXPECT_EQ(ComposedScript(GetParam().settings), WithoutCr(GoldenBytes(GetParam())));
}

TEST_P(GoldenScriptTest, WriterWritesTheGoldenFile)
{
    const ScratchFolder folder;
    // The writer resolves the file name against the current folder, which points at the scratch
    // folder only while this test runs.
    const CurrentFolder current(folder.Path());
    const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(GetParam().settings);
    ASSERT_EQ(result.outcome, SkeletonWriteOutcome::Written) << result.error;
    EXPECT_EQ(ReadBytes(folder.Path() / (GetParam().name + ".rms")), GoldenBytes(GetParam()));
    // The single entry shows the write leaves no other file behind.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{GetParam().name + ".rms"});
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenScriptTest, testing::ValuesIn(GoldenScripts()),
                         [](const auto &info) { return info.param.name; });

}  // namespace
