/*
 * Tests how SkeletonFileWriter turns GenerationSettings into a script file. WriteFile composes the
 * script, turns each line end into CR LF, writes it and reports an outcome, the full path and an
 * errno in a SkeletonWriteResult, while WriteTo hands the same converted chunks to a caller's
 * sink. Each fixture test runs in a fresh ScratchFolder that relative names resolve into, so
 * Entries() shows whatever a write left behind. Failures are forced through names that already
 * exist, a missing folder and a file-size limit set in a forked child, and GenerateMessageFor
 * turns each result into the user's message.
 */
#include "generator/GenerateMessages.h"
#include "generator/SkeletonFileWriter.h"

#include "base/SiblingTempFile.h"

#include "tests/support/ComposedScripts.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Default settings that differ only in the typed file name, so the name is the one thing a case
// varies.
GenerationSettings Named(const std::string &name)
{
    GenerationSettings settings;
    settings.m_strFileName = name;
    return settings;
}

class WriterFiles : public testing::Test {
protected:
    // Declared before m_current, so it is built before m_current reads its Path() and destroyed
    // after it.
    ScratchFolder m_folder;
    CurrentFolder m_current{m_folder.Path()};
};

TEST_F(WriterFiles, WritesTheComposedScriptWithCrLfAndNothingElseChanged)
{
    // The file is compared with ComposedScript of these same settings, so the helper and the
    // writer must agree on every byte.
    GenerationSettings settings = AllFlags(1);
    settings.m_nBaseTerrain = 5;
    const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(settings);

    EXPECT_EQ(result.outcome, SkeletonWriteOutcome::Written);
    EXPECT_EQ(result.fullPath, (m_folder.Path() / "Filename.rms").string());
    EXPECT_EQ(result.error, 0);
    const std::string bytes = ReadBytes(m_folder.Path() / "Filename.rms");
    EXPECT_EQ(bytes, WithCrLf(ComposedScript(settings)));
    // The line count pins the length for these settings; the defaults give 686 lines, so the flags
    // and terrain add 16.
    EXPECT_EQ(std::ranges::count(bytes, '\n'), 702);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_TRUE(bytes.ends_with("}\r\n\r\n"));
    // Only the target is listed, so a successful write leaves no temporary file beside it.
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"Filename.rms"});
}

TEST_F(WriterFiles, DefaultFileHas686CrLfLines)
{
    ASSERT_EQ(SkeletonFileWriter::WriteFile(GenerationSettings{}).outcome, SkeletonWriteOutcome::Written);
    const std::string bytes = ReadBytes("Filename.rms");
    EXPECT_EQ(std::ranges::count(bytes, '\n'), 686);
    // Equal counts of CR and LF mean that each LF got exactly one CR and that no stray CR was
    // added.
    EXPECT_EQ(std::ranges::count(bytes, '\r'), 686);
    EXPECT_EQ(bytes, WithCrLf(ComposedScript(GenerationSettings{})));
}

// label names the gtest case, typed is the name as entered and fileName is the expected file
// relative to the scratch folder.
struct NameCase {
    const char *label;
    std::string typed;
    std::string fileName;
};

// gtest prints a parameter in its messages through this, here by label only, so the case with high
// bytes never prints raw bytes.
void PrintTo(const NameCase &row, std::ostream *out)
{
    *out << row.label;
}

class WriterNames : public WriterFiles, public testing::WithParamInterface<NameCase> { };

TEST_P(WriterNames, FileIsTheTypedNamePlusRmsAndTheFirstLineHoldsTheTypedName)
{
    // Needed by the InAFolder case only; the other cases ignore the folder.
    fs::create_directory("sub");
    const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(Named(GetParam().typed));
    ASSERT_EQ(result.outcome, SkeletonWriteOutcome::Written);
    EXPECT_EQ(result.fullPath, (m_folder.Path() / GetParam().fileName).string());
    const std::string bytes = ReadBytes(GetParam().fileName);
    EXPECT_TRUE(bytes.starts_with("/* *** " + GetParam().typed + " *** */\r\n\r\n")) << bytes.substr(0, 60);
    // FileNameFor appends ".rms" whatever the name already ends with: "test.rms" becomes
    // "test.rms.rms" and an empty name becomes ".rms".
    EXPECT_EQ(SkeletonFileWriter::FileNameFor(Named(GetParam().typed)), GetParam().typed + ".rms");
}

// The typed extension is doubled, an empty name gives the hidden ".rms", spaces and high bytes
// stay byte for byte, and a slash puts the file in a subfolder.
INSTANTIATE_TEST_SUITE_P(SkeletonFileWriter, WriterNames,
                         testing::Values(NameCase{"TypedExtension", "test.rms", "test.rms.rms"},
                                         NameCase{"Empty", "", ".rms"},
                                         NameCase{"SpacesAndHighBytes", " my map \xE9\xFF ", " my map \xE9\xFF .rms"},
                                         NameCase{"InAFolder", "sub/inner", "sub/inner.rms"}),
                         [](const auto &info) { return info.param.label; });

TEST_F(WriterFiles, RefusesANameThatExistsAsFileFolderOrLink)
{
    const std::string kept = "keep these bytes\n";
    {
        std::ofstream("Filename.rms", std::ios::binary) << kept;
    }
    fs::create_directory("Folder.rms");
    fs::create_symlink("missing-target", "Dangling.rms");

    for (const std::string name : {"Filename", "Folder", "Dangling"}) {
        const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(Named(name));
        EXPECT_EQ(result.outcome, SkeletonWriteOutcome::Exists) << name;
        EXPECT_EQ(result.fullPath, (m_folder.Path() / (name + ".rms")).string());
        EXPECT_EQ(GenerateMessageFor(result), "That file already exists. Delete the file or choose a different filename.");
    }
    EXPECT_EQ(ReadBytes("Filename.rms"), kept);
    EXPECT_TRUE(fs::is_directory("Folder.rms"));
    EXPECT_TRUE(fs::is_empty("Folder.rms"));
    EXPECT_FALSE(fs::exists("missing-target"));
    // The three names refused above are the only entries, so no temporary file was left by the
    // refusals.
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"Dangling.rms", "Filename.rms", "Folder.rms"}));
}

TEST_F(WriterFiles, ReportsAMissingFolderAsCannotCreate)
{
    // The parent folder is missing, so the outcome is CannotCreate with ENOENT, while fullPath
    // still gives where the file would be.
    const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(Named("no-such-folder/map"));
    EXPECT_EQ(result.outcome, SkeletonWriteOutcome::CannotCreate);
    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.fullPath, (m_folder.Path() / "no-such-folder/map.rms").string());
    EXPECT_EQ(GenerateMessageFor(result), "The file could not be created.");
    EXPECT_TRUE(m_folder.Entries().empty());
}

// Runs the writer in a child process whose files may not grow beyond
// limitBytes, and returns its outcome and message through a pipe.
std::pair<int, std::string> WriteUnderFileSizeLimit(const GenerationSettings &settings, rlim_t limitBytes)
{
    // The pipe carries the child's message back, because the child's result cannot reach the
    // parent through memory.
    int channel[2];
    if (::pipe(channel) != 0)
        return {-1, "pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(settings);
        // Message and errno are joined by '|' into one string; the outcome travels as the exit
        // code, and _exit skips the inherited atexit handlers.
        const std::string message = GenerateMessageFor(result) + "|" + std::to_string(result.error);
        [[maybe_unused]] const ssize_t sent = ::write(channel[1], message.data(), message.size());
        ::_exit(static_cast<int>(result.outcome));
    }
    ::close(channel[1]);
    // The read loop ends only when every write end is closed, which is why the parent closes its
    // own write end above.
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit by signal gives -1, which matches no outcome.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, message};
}

TEST_F(WriterFiles, FailedWriteMidwayLeavesNoFileAndReportsDiskFull)
{
    const GenerationSettings settings;
    const std::size_t total = WithCrLf(ComposedScript(settings)).size();
    // The limits make the write fail at the first byte, early, midway and on the very last byte.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{5000}, static_cast<rlim_t>(total - 1)}) {
        SCOPED_TRACE(limit);
        const auto [outcome, message] = WriteUnderFileSizeLimit(settings, limit);
        EXPECT_EQ(outcome, static_cast<int>(SkeletonWriteOutcome::WriteFailed));
        // EFBIG is reported as a full disk, with the path and a closing full stop.
        EXPECT_EQ(message, "Disk full while accessing " + (m_folder.Path() / "Filename.rms").string() + ".|" + std::to_string(EFBIG));
        // After each failure neither the target nor any temporary file remains.
        EXPECT_TRUE(m_folder.Entries().empty());
    }
    // The same limit with room for the whole script lets it through.
    const auto [outcome, message] = WriteUnderFileSizeLimit(settings, total);
    EXPECT_EQ(outcome, static_cast<int>(SkeletonWriteOutcome::Written)) << message;
    EXPECT_EQ(ReadBytes("Filename.rms"), WithCrLf(ComposedScript(settings)));
}

// A process that dies part-way (here of the file-size signal, which kills as
// abruptly as SIGKILL) leaves only a temporary file, never a partial file
// under the name that would then be refused as existing.
TEST_F(WriterFiles, ProcessKilledMidwayLeavesNoFileUnderTheName)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // With the default action, going over the limit ends the child at once, without any
        // cleanup by the writer.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{5000, 5000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The write is expected never to return; _exit(0) would only run if it did, and the check
        // of the signal below rejects that.
        SkeletonFileWriter::WriteFile(GenerationSettings{});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child was to die part-way";

    const std::vector<std::string> left = m_folder.Entries();
    ASSERT_EQ(left.size(), 1u);
    // IsTempOf decides whether the single leftover entry is a temporary sibling of Filename.rms.
    EXPECT_TRUE(SiblingTempFile::IsTempOf(left[0], "Filename.rms")) << left[0];
    // The leftover holds exactly the 5000 bytes the limit allowed.
    EXPECT_EQ(fs::file_size(m_folder.Path() / left[0]), 5000u);

    // The leftover temporary file does not make a later write report Exists.
    ASSERT_EQ(SkeletonFileWriter::WriteFile(GenerationSettings{}).outcome, SkeletonWriteOutcome::Written);
    EXPECT_EQ(ReadBytes("Filename.rms"), WithCrLf(ComposedScript(GenerationSettings{})));
}

TEST(SkeletonFileWriter, WriteToDeliversEachComposedChunkWithCrLf)
{
    GenerationSettings settings;
    // A newline inside the name goes into the header line, so it must come out as CR LF like any
    // other.
    settings.m_strFileName = "line\nbreak";
    std::vector<std::string> written;
    SkeletonFileWriter::WriteTo(settings, [&](std::string_view chunk) { written.emplace_back(chunk); });

    // ComposedChunks yields the chunks before conversion, so each sink call must match one chunk,
    // in order, once converted.
    const std::vector<std::string> composed = ComposedChunks(settings);
    ASSERT_EQ(written.size(), composed.size());
    for (std::size_t i = 0; i < composed.size(); ++i)
        EXPECT_EQ(written[i], WithCrLf(composed[i])) << i;
}

TEST(SkeletonFileWriter, SinkThatThrowsStopsTheWriting)
{
    struct Full { };
    std::size_t calls = 0;
    // The exception thrown on the third call must leave WriteTo unchanged, and no chunk may be
    // delivered after it.
    EXPECT_THROW(SkeletonFileWriter::WriteTo(GenerationSettings{},
                                             [&](std::string_view) {
                                                 if (++calls == 3)
                                                     throw Full{};
                                             }),
                 Full);
    EXPECT_EQ(calls, 3u);
}

}  // namespace
