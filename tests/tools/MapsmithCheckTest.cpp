/*
 * Tests of mapsmith-check run as a real process. The MapsmithCheck fixture writes a clean script,
 * one with an error and one with a warning into a fresh scratch folder. Each test runs the tool
 * there and compares its exact standard output, standard error and exit code. The tests expect 0
 * without errors, 1 with errors, 2 for bad usage, 3 when an input could not be read and 4 when
 * output failed.
 */
#include "tests/tools/GeneratorProcess.h"

#include "tests/support/DeepScripts.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first so nested names such as set/a.rms work, and writes in binary so
// CR LF and NUL bytes land as given.
void Write(const fs::path &path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

ProcessResult Check(const std::vector<std::string> &arguments, const fs::path &folder, const std::string &input = {})
{
    return RunTool("mapsmith-check", arguments, folder, {.input = input});
}

constexpr std::string_view kClean = "<LAND_GENERATION>\nbase_terrain GRASS\n";
constexpr std::string_view kWithError = "<LAND_GENERATION>\r\nbase_terrain GRAS\r\n";
constexpr std::string_view kWithWarning = "<LAND_GENERATION>\n/*note base_terrain GRASS\n";

class MapsmithCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(m_folder.Path() / "clean.rms", kClean);
        Write(m_folder.Path() / "error.rms", kWithError);
        Write(m_folder.Path() / "warning.rms", kWithWarning);
    }
    ScratchFolder m_folder;
};

TEST_F(MapsmithCheck, TextFormatShowsTheLineAndACaretUnderTheRange)
{
    const ProcessResult r = Check({"error.rms"}, m_folder.Path());
    EXPECT_EQ(r.exitCode, 1);
    // The caret line has one space per column before the caret, 14 for column 14, and a tilde for
    // each further letter of the four-letter name; the summary uses singular words for a count of
    // one.
    EXPECT_EQ(r.out,
              "error.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              " 2 | base_terrain GRAS\n"
              "   |              ^~~~\n"
              "   = fix: Change to 'GRASS'\n"
              "mapsmith-check: 1 file checked: 1 error, 0 warnings, 0 notes\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(MapsmithCheck, GccFormatIsOneLinePerDiagnostic)
{
    // The clean file adds no line but is counted; diagnostics follow the order of the arguments.
    const ProcessResult r = Check({"--format=gcc", "clean.rms", "warning.rms", "error.rms"}, m_folder.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out,
              "warning.rms:2:1: warning: '/*note' is one word to the game, not a comment mark: put a space "
              "between the mark and the text [glued-comment-mark]\n"
              "error.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              "mapsmith-check: 3 files checked: 1 error, 1 warning, 0 notes\n");
}

TEST_F(MapsmithCheck, JsonFormatIsOneArrayWithTheSummaryOnStandardError)
{
    const ProcessResult r = Check({"--format", "json", "error.rms", "clean.rms"}, m_folder.Path());
    EXPECT_EQ(r.exitCode, 1);
    // endColumn 18 is column 14 plus the length 4, one past the name; the fix replaces that same
    // offset and length.
    EXPECT_EQ(r.out,
              "[\n"
              "  {\"file\": \"error.rms\", \"line\": 2, \"column\": 14, \"endLine\": 2, \"endColumn\": 18, "
              "\"offset\": 32, \"length\": 4, \"severity\": \"error\", \"code\": \"unknown-name\", "
              "\"message\": \"Unknown name 'GRAS'; did you mean 'GRASS'?\", \"fixes\": [{\"title\": "
              "\"Change to 'GRASS'\", \"offset\": 32, \"length\": 4, \"replacement\": \"GRASS\"}]}\n"
              "]\n");
    // The summary goes to standard error, so standard output stays a single JSON array.
    EXPECT_EQ(r.err, "mapsmith-check: 2 files checked: 1 error, 0 warnings, 0 notes\n");
    // With nothing found the array is still printed, on two lines, and the exit code is 0.
    const ProcessResult empty = Check({"--format=json", "clean.rms"}, m_folder.Path());
    EXPECT_EQ(empty.out, "[\n]\n");
    EXPECT_EQ(empty.exitCode, 0);
}

TEST_F(MapsmithCheck, JsonStringsStayValidForAnyScriptBytes)
{
    // Seven bytes: a quote, a backslash, a control byte and bytes above 127, then x; the explicit
    // length keeps the string exactly that long.
    Write(m_folder.Path() / "junk.rms", std::string_view("\"\\\x01\xff\xc3\xa9x", 7));
    // In the expected text the quote gets a JSON backslash, and the four backslashes are two
    // escaped ones: one for the script's own backslash and one for the \x01 form.
    const ProcessResult r = Check({"--format=json", "junk.rms"}, m_folder.Path());
    // The control byte shows as \x01 in the message.
    EXPECT_NE(r.out.find("\"message\": \"Unknown name '\\\"\\\\\\\\x01\xEF\xBF\xBD\xC3\xA9"
                         "x': the game"),
              std::string::npos)
        << r.out;
}

// Script bytes are characters of the 8-bit page: a UTF-8 terminal gets them
// converted, one cell each, so the caret stays under the word; any other
// terminal gets "?". Control bytes in the message show as \0 or \xNN.
TEST_F(MapsmithCheck, TextShowsScriptBytesInTheTerminalsEncoding)
{
    const std::string_view script("<LAND_GENERATION> base_terrain \xe9t\xe9\x80\nbase_terrain a\0b\n", 53);
    Write(m_folder.Path() / "latin.rms", script);
    const ProcessResult utf8 =
        RunTool("mapsmith-check", {"latin.rms"}, m_folder.Path(), {.environment = {"LC_ALL=C.UTF-8"}});
    EXPECT_NE(utf8.out.find("Unknown name '\xC3\xA9t\xC3\xA9\xE2\x82\xAC'"), std::string::npos) << utf8.out;
    EXPECT_NE(utf8.out.find("Unknown name 'a\\0b'"), std::string::npos) << utf8.out;
    // The caret line has 32 spaces and four marks, one per script byte, although the converted
    // word takes more output bytes.
    EXPECT_NE(utf8.out.find(" 1 | <LAND_GENERATION> base_terrain \xC3\xA9t\xC3\xA9\xE2\x82\xAC\n"
                            "   |                                ^~~~\n"),
              std::string::npos)
        << utf8.out;
    // Under the C locale each byte above 127 becomes a single question mark.
    const ProcessResult ascii = RunTool("mapsmith-check", {"--format=gcc", "latin.rms"}, m_folder.Path(),
                                        {.environment = {"LC_ALL=C"}});
    EXPECT_NE(ascii.out.find("Unknown name '?t?"
                             "?'"),
              std::string::npos)
        << ascii.out;
}

// The corpus report: per code its count, files and one example, errors first.
TEST_F(MapsmithCheck, ReportCountsEachCodeOverAFolder)
{
    Write(m_folder.Path() / "set/a.rms", "<LAND_GENERATION>\nbase_terrain GRAS\nbase_terrain GRAS\n");
    Write(m_folder.Path() / "set/b.rms", "<LAND_GENERATION>\nbase_terrain GRAS\n/*note\n");
    Write(m_folder.Path() / "set/c.rms", std::string(kClean));
    const ProcessResult r = Check({"--format=report", "set"}, m_folder.Path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("3 files checked, 2 with an error\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error    unknown-name                       3      2  set/a.rms:2: Unknown name 'GRAS'"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("warning  glued-comment-mark                 1      1  set/b.rms:3: "), std::string::npos)
        << r.out;
    EXPECT_LT(r.out.find("error "), r.out.find("warning "));
}

TEST_F(MapsmithCheck, ExitCodesAndOptions)
{
    EXPECT_EQ(Check({"clean.rms"}, m_folder.Path()).exitCode, 0);
    // Warnings alone leave the exit code at 0 until --warnings-as-errors counts them.
    EXPECT_EQ(Check({"warning.rms"}, m_folder.Path()).exitCode, 0);
    EXPECT_EQ(Check({"--warnings-as-errors", "warning.rms"}, m_folder.Path()).exitCode, 1);
    // --quiet drops warnings and the summary line but still prints errors and keeps their exit
    // code.
    const ProcessResult quiet = Check({"--quiet", "warning.rms", "error.rms"}, m_folder.Path());
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.out.find("warning"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.find("mapsmith-check:"), std::string::npos) << quiet.out;
    EXPECT_NE(quiet.out.find("[unknown-name]"), std::string::npos);
    // base_layer came with the current edition.
    Write(m_folder.Path() / "new.rms", "<LAND_GENERATION> base_layer GRASS");
    // Under the classic edition the base_layer line draws at least a warning, as the exit code of
    // 1 shows; under the current edition it draws none.
    EXPECT_EQ(Check({"--edition=classic", "--warnings-as-errors", "new.rms"}, m_folder.Path()).exitCode, 1);
    EXPECT_EQ(Check({"--edition=current", "--warnings-as-errors", "new.rms"}, m_folder.Path()).exitCode, 0);
    const ProcessResult help = Check({"--help"}, m_folder.Path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: mapsmith-check"), std::string::npos);
}

TEST_F(MapsmithCheck, BadUsageChecksNothing)
{
    // The cases are no arguments, an unknown edition, an unknown format, an unknown option, an
    // option missing its value at the end, a value on a plain flag and zero jobs. Each must exit 2
    // without writing to standard output.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{}, {"--edition=newest", "clean.rms"}, {"--format=xml", "clean.rms"}, {"--frobnicate", "clean.rms"}, {"clean.rms", "--edition"}, {"--quiet=yes", "clean.rms"}, {"--jobs=0", "clean.rms"}}) {
        const ProcessResult r = Check(arguments, m_folder.Path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Try 'mapsmith-check --help'"), std::string::npos) << r.err;
    }
}

TEST_F(MapsmithCheck, FolderIsSearchedForScriptsAndUnreadableFilesDoNotStopTheOthers)
{
    Write(m_folder.Path() / "maps" / "b.rms", kWithError);
    // The upper-case extension still counts as a script, while notes.txt is left out of the count.
    Write(m_folder.Path() / "maps" / "sub" / "a.RMS", kClean);
    Write(m_folder.Path() / "maps" / "notes.txt", "not a script");
    // A symbolic link to nothing counts as an unreadable input, as does the missing file given by
    // name.
    fs::create_symlink(m_folder.Path() / "nowhere", m_folder.Path() / "maps" / "broken.rms");
    const ProcessResult r = Check({"--format=gcc", "maps", "missing.rms", "error.rms"}, m_folder.Path());
    // Three files are checked: both scripts under maps and error.rms. Two cannot be read, and an
    // unreadable input makes the exit code 3 even though errors were found.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out,
              "maps/b.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              "error.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              "mapsmith-check: 3 files checked: 2 errors, 0 warnings, 0 notes; 2 files could not be read\n");
    EXPECT_EQ(r.err,
              "mapsmith-check: maps/broken.rms: cannot be read (No such file or directory)\n"
              "mapsmith-check: missing.rms: cannot be read (No such file or directory)\n");
}

TEST_F(MapsmithCheck, ReadsStandardInput)
{
    // The argument - reads standard input and names it <stdin>; only the first output line is
    // compared.
    const ProcessResult r = Check({"--format=gcc", "-"}, m_folder.Path(), std::string(kWithError));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "<stdin>:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]");
}

TEST_F(MapsmithCheck, HostileInputGivesDiagnosticsNotACrash)
{
    std::string junk;
    // 200000 bytes that cycle through every value from 0 to 250, NUL and control bytes included.
    for (int i = 0; i < 200000; ++i)
        junk += static_cast<char>((i * 7919) % 251);
    Write(m_folder.Path() / "junk.rms", junk);
    Write(m_folder.Path() / "token.rms", std::string(8 << 20, 'x'));
    // 50000 unclosed blocks of 19 bytes each, 950000 bytes of nesting.
    Write(m_folder.Path() / "deep.rms", [] {
        std::string deep;
        for (int i = 0; i < 50000; ++i)
            deep += "if A create_land { ";
        return deep;
    }());
    const ProcessResult r = Check({"--format=gcc", "junk.rms", "token.rms", "deep.rms"}, m_folder.Path());
    // Exit 1 rather than 3 shows that all three files were read and checked.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("3 files checked"), std::string::npos);
    // A long word is shortened in messages.
    EXPECT_NE(r.out.find("token.rms:1:1: error: Unknown name 'xxxx"), std::string::npos);
    EXPECT_LT(r.out.size(), 50u << 20);
}

// Inputs that are not regular files are refused at once, named with why, and
// hold back nobody else's results: a named pipe (which would block a
// reader for ever), and as root a device node of its own.
TEST_F(MapsmithCheck, InputsThatAreNotRegularFilesAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((m_folder.Path() / "pipe.rms").c_str(), 0600), 0);
    fs::create_directories(m_folder.Path() / "maps");
    // A second named pipe inside maps shows that the folder search refuses such inputs too.
    ASSERT_EQ(::mkfifo((m_folder.Path() / "maps" / "pipe.rms").c_str(), 0600), 0);
    std::vector<std::string> inputs{"pipe.rms", "maps", "error.rms"};
    std::string expectedErr = "mapsmith-check: pipe.rms: cannot be read (not a regular file)\n"
                              "mapsmith-check: maps/pipe.rms: cannot be read (not a regular file)\n";
    std::size_t refused = 2;
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod((m_folder.Path() / "zero.rms").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);
        // Put first both in the inputs and in the expected error text, since refusals are reported
        // in input order.
        inputs.insert(inputs.begin(), "zero.rms");
        expectedErr = "mapsmith-check: zero.rms: cannot be read (not a regular file)\n" + expectedErr;
        ++refused;
    }
    const ProcessResult r = Check(inputs, m_folder.Path());
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, expectedErr);
    EXPECT_NE(r.out.find("error.rms:2:14"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 file checked: 1 error, 0 warnings, 0 notes; " + std::to_string(refused)
                         + " files could not be read"),
              std::string::npos)
        << r.out;
}

// A folder that cannot be listed is named on standard error, and the search
// goes on with its siblings. Root may list any folder, so as root the
// checker runs as the user nobody, for whom the folder's mode holds.
TEST_F(MapsmithCheck, AFolderThatCannotBeListedIsNamedAndTheOthersAreChecked)
{
    Write(m_folder.Path() / "maps" / "a.rms", kWithError);
    Write(m_folder.Path() / "maps" / "locked" / "b.rms", kClean);
    Write(m_folder.Path() / "maps" / "sub" / "c.rms", kWithError);
    // others_exec lets the user nobody pass through the scratch folder, which mkdtemp made for its
    // owner only; without it nothing under maps could be reached.
    fs::permissions(m_folder.Path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(m_folder.Path() / "maps" / "locked", fs::perms::none);
    ToolStart start;
    if (::geteuid() == 0)
        start.user = 65534;
    const ProcessResult r = RunTool("mapsmith-check", {"--format=gcc", "maps"}, m_folder.Path(), start);
    // Restored right after the run and before any skip, so the ScratchFolder destructor can still
    // remove b.rms inside it.
    fs::permissions(m_folder.Path() / "maps" / "locked", fs::perms::owner_all);
    // kNotStarted here means the switch to nobody or the exec itself failed.
    if (r.exitCode == kNotStarted)
        GTEST_SKIP() << "the user nobody cannot run the checker from the build folder";
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "mapsmith-check: maps/locked: cannot be read (Permission denied)\n");
    EXPECT_EQ(r.out,
              "maps/a.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              "maps/sub/c.rms:2:14: error: Unknown name 'GRAS'; did you mean 'GRASS'? [unknown-name]\n"
              "mapsmith-check: 2 files checked: 2 errors, 0 warnings, 0 notes; 1 file could not be read\n");
}

// Output that cannot be written, a full disk or a closed standard output,
// fails with its own exit code and says so, for the help and every format.
TEST_F(MapsmithCheck, OutputThatCannotBeWrittenFailsAndSaysSo)
{
    // /dev/full makes every write fail for lack of space, and - closes standard output, so writes
    // fail on a bad descriptor.
    const std::pair<std::string, std::string> outputs[] = {{"/dev/full", "No space left on device"},
                                                           {"-", "Bad file descriptor"}};
    for (const auto &[output, reason] : outputs) {
        // Every case writes something to standard output, even clean.rms, which still gets a
        // summary, an empty array or a report.
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"--help"}, {"clean.rms"}, {"--format=gcc", "error.rms"}, {"--format=json", "clean.rms"}, {"--format=report", "clean.rms"}}) {
            SCOPED_TRACE(output + " " + arguments[0]);
            const ProcessResult r = RunTool("mapsmith-check", arguments, m_folder.Path(), {.standardOutput = output});
            EXPECT_EQ(r.exitCode, 4);
            EXPECT_NE(r.err.find("mapsmith-check: writing to standard output failed (" + reason + ")\n"),
                      std::string::npos)
                << r.err;
        }
    }
}

// A mebibyte of nothing but nesting, of every kind, is checked by the checker
// and previewed by the preview, without a crash.
TEST_F(MapsmithCheck, AMebibyteOfNestingIsCheckedAndPreviewed)
{
    std::vector<std::string> names;
    for (const DeepScript &deep : DeepScripts()) {
        names.push_back(std::string(deep.name) + ".rms");
        Write(m_folder.Path() / names.back(), deep.text);
    }
    // --quiet keeps the output to errors, and an empty standard error shows that no file was
    // refused.
    std::vector<std::string> arguments{"--format=gcc", "--quiet"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const ProcessResult checked = Check(arguments, m_folder.Path());
    EXPECT_EQ(checked.exitCode, 1) << checked.err;
    EXPECT_EQ(checked.err, "");
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const ProcessResult previewed =
            RunTool("mapsmith-preview", {name, "-o", name + ".png", "--size", "tiny"}, m_folder.Path());
        // The preview may exit 0 or 1, but it must write the image file in either case.
        EXPECT_TRUE(previewed.exitCode == 0 || previewed.exitCode == 1) << previewed.err;
        EXPECT_TRUE(fs::is_regular_file(m_folder.Path() / (name + ".png")));
    }
}

}  // namespace
