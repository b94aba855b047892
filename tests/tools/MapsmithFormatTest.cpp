#include "tests/tools/GeneratorProcess.h"

#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMessy = "create_land {\r\nterrain_type GRASS   \r\n}\r\n";
constexpr std::string_view kTidy = "create_land {\r\n  terrain_type GRASS\r\n}\r\n";
constexpr std::string_view kUnclosed = "create_land {\n   /* never closed\n}\n";

class MapsmithFormat : public ::testing::Test {
protected:
    fs::path Write(const std::string &name, std::string_view bytes) const
    {
        const fs::path path = m_folder.Path() / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string Read(const std::string &name) const
    {
        std::ifstream in(m_folder.Path() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ProcessResult Format(const std::vector<std::string> &arguments, const ToolStart &start = {}) const
    {
        return RunTool("mapsmith-format", arguments, m_folder.Path(), start);
    }

    ScratchFolder m_folder;
};

// Files are rewritten in place with their permission bits; a tidy file is
// not written at all, and a link stays a link to the formatted file.
TEST_F(MapsmithFormat, RewritesFilesInPlaceAndLeavesTidyOnesAlone)
{
    Write("messy.rms", kMessy);
    ::chmod((m_folder.Path() / "messy.rms").c_str(), 0640);
    Write("tidy.rms", kTidy);
    Write("deep/linked.rms", kMessy);
    fs::create_symlink("deep/linked.rms", m_folder.Path() / "link.rms");
    struct stat before { };
    ::stat((m_folder.Path() / "tidy.rms").c_str(), &before);

    const ProcessResult r = Format({"messy.rms", "tidy.rms", "link.rms"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Read("messy.rms"), kTidy);
    EXPECT_EQ(Read("deep/linked.rms"), kTidy);
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link.rms"));
    EXPECT_EQ(fs::status(m_folder.Path() / "messy.rms").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    struct stat after { };
    ::stat((m_folder.Path() / "tidy.rms").c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"deep", "link.rms", "messy.rms", "tidy.rms"}));
}

// --check lists the scripts that would change and changes none; the exit
// status says whether any would.
TEST_F(MapsmithFormat, CheckListsWhatWouldChangeAndExitsOne)
{
    Write("a/messy.rms", kMessy);
    Write("a/tidy.rms", kTidy);
    const ProcessResult r = Format({"--check", "a"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "a/messy.rms\n");
    EXPECT_EQ(Read("a/messy.rms"), kMessy);

    const ProcessResult clean = Format({"--check", "a/tidy.rms"});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");
    const ProcessResult wider = Format({"--check", "--indent", "4", "a/tidy.rms"});
    EXPECT_EQ(wider.exitCode, 1);
    EXPECT_EQ(wider.out, "a/tidy.rms\n");
}

// "-" formats standard input to standard output, with the options.
TEST_F(MapsmithFormat, StandardInputGoesToStandardOutput)
{
    const ProcessResult r = Format({"--tabs", "--one-per-line", "-"}, {.input = "create_land { terrain_type GRASS }"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "create_land {\r\n\tterrain_type GRASS\r\n}");
    const ProcessResult check = Format({"--check", "-"}, {.input = std::string(kMessy)});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "<stdin>\n");
}

// What cannot be read, formatted or written is named with the reason, stays
// as it was, and the other files are still formatted.
TEST_F(MapsmithFormat, BadInputsAreNamedAndLeftAsTheyWere)
{
    Write("messy.rms", kMessy);
    Write("unclosed.rms", kUnclosed);
    ::mkfifo((m_folder.Path() / "pipe.rms").c_str(), 0600);
    const ProcessResult r = Format({"missing.rms", "unclosed.rms", "pipe.rms", "messy.rms"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err,
              "mapsmith-format: missing.rms: cannot be read (No such file or directory)\n"
              "mapsmith-format: unclosed.rms: left unchanged: Line 2: this comment never closes, so the game "
              "ignores the rest of the script; close it with a free-standing */ and format again\n"
              "mapsmith-format: pipe.rms: left unchanged: not a regular file\n");
    EXPECT_EQ(Read("unclosed.rms"), kUnclosed);
    EXPECT_EQ(Read("messy.rms"), kTidy);

    // Standard input that cannot be formatted comes out unchanged.
    const ProcessResult piped = Format({"-"}, {.input = std::string(kUnclosed)});
    EXPECT_EQ(piped.exitCode, 3);
    EXPECT_EQ(piped.out, kUnclosed);
}

// A write that fails part-way (here a file-size limit, which binds root
// too) leaves the old file whole and no temporary file behind.
TEST_F(MapsmithFormat, FailedWriteLeavesTheFileWholeAndNoPartialFile)
{
    std::string big = "create_land {\n";
    for (int i = 0; i < 2000; ++i)
        big += "terrain_type GRASS\n";
    big += "}\n";
    Write("big.rms", big);
    const ProcessResult r = Format({"big.rms"}, {.fileSizeLimit = rlim_t{big.size() + 100}});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "mapsmith-format: big.rms: cannot be written (File too large); it is unchanged\n");
    EXPECT_EQ(Read("big.rms"), big);
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{"big.rms"});
}

// A file with a second name is not replaced, which would part the names.
TEST_F(MapsmithFormat, HardLinkedFileIsNotParted)
{
    Write("messy.rms", kMessy);
    fs::create_hard_link(m_folder.Path() / "messy.rms", m_folder.Path() / "other.rms");
    const ProcessResult r = Format({"messy.rms"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err,
              "mapsmith-format: messy.rms: cannot be written (the file has other names (hard links), which "
              "replacing it would part from it); it is unchanged\n");
    EXPECT_EQ(Read("other.rms"), kMessy);
}

TEST_F(MapsmithFormat, BadCommandLinesChangeNothing)
{
    Write("messy.rms", kMessy);
    for (const std::vector<std::string> &arguments : std::vector<std::vector<std::string>>{
             {"--indent=17", "messy.rms"}, {"--indent", "x", "messy.rms"}, {"--bogus", "messy.rms"}, {}}) {
        const ProcessResult r = Format(arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("Try 'mapsmith-format --help'"), std::string::npos) << r.err;
    }
    EXPECT_EQ(Read("messy.rms"), kMessy);
    const ProcessResult help = Format({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--check"), std::string::npos);
}

}  // namespace
