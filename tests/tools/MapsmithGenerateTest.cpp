/*
 * Runs mapsmith-generate as a child process through RunGenerator, with a fresh scratch folder as
 * its working directory, and checks the exit code, standard output, standard error and the entries
 * left in the folder. Expected bytes come from ComposedScript of a GenerationSettings passed
 * through WithCrLf, or from GoldenBytes for the golden records, so every comparison is over the
 * whole script. OptionCases maps command lines to changes on default-constructed settings, and
 * BadCase rows check that the error names what is allowed while nothing is created. ArgumentsFor
 * turns a golden record back into a full command line, which GeneratorGolden runs twice: once to a
 * file and once to standard output.
 */
#include "generator/ValueLists.h"

#include "tests/tools/GeneratorProcess.h"
#include "tests/support/ComposedScripts.h"
#include "tests/support/GoldenScripts.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

using S = GenerationSettings;

// The documented exit codes.
constexpr int kDone = 0;
constexpr int kExists = 1;
constexpr int kBadCommandLine = 2;
// The help text defines 3 as the file could not be created and 4 as writing failed part-way, so a
// failed open and a failed write must be reported with different codes.
constexpr int kCannotCreate = 3;
constexpr int kWriteFailed = 4;

// gtest builds a new fixture for each test, so each test and each parameter row gets its own empty
// ScratchFolder, and Entries() lists only what that test's runs left behind.
class MapsmithGenerate : public testing::Test {
protected:
    // The scratch folder is the working directory, so a relative NAME such as Filename.rms is
    // created inside it.
    ProcessResult Run(const std::vector<std::string> &arguments, const ToolStart &start = {})
    {
        return RunGenerator(arguments, m_folder.Path(), start);
    }

    ScratchFolder m_folder;
};

TEST_F(MapsmithGenerate, WithoutArgumentsWritesTheDefaultFileSilently)
{
    const ProcessResult run = Run({});
    EXPECT_EQ(run.exitCode, kDone);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    // With no NAME the file is Filename.rms, and its bytes must equal the default-settings script
    // with every line end made CRLF by WithCrLf.
    EXPECT_EQ(ReadBytes(m_folder.Path() / "Filename.rms"), WithCrLf(ComposedScript(GenerationSettings{})));
}

// arguments holds only the options and NAME; the test itself prepends the output option. expect
// turns default-constructed settings into what those arguments should produce.
struct OptionCase {
    const char *label;
    std::vector<std::string> arguments;
    std::function<void(GenerationSettings &)> expect;
};

// Without this overload gtest would print the row as raw bytes in a failure message; with it only
// the label is shown.
void PrintTo(const OptionCase &row, std::ostream *out)
{
    *out << row.label;
}

std::vector<OptionCase> OptionCases()
{
    // The first argument, Cleared, is the NAME, placed before all 13 --no- options; the matching
    // expectation resets every flag with AllFlags(0) and then puts the name back.
    std::vector<std::string> clearAll{"Cleared"};
    // These are the two flags whose help text gives the default as off, so setting them is the
    // only way to see a change.
    std::vector<std::string> setAll{"--walls", "--avoid-edge"};
    for (const char *name : {"avoid-edge", "birds", "comments", "extra-resources", "fish", "mix-water", "regicide",
                             "relics", "standard-resources", "town-center", "villagers", "walls", "wolves"})
        clearAll.push_back(std::string("--no-") + name);
    // Worked rows: in LastOfAPairCounts, --no-birds then --birds leaves birds at its default of
    // on, while --fish then --no-fish leaves fish at 0, so only m_bFish changes. In
    // DistanceByText, 10 is entry 6 of the list 0, 1, 2, 3, 4, 5, 10, 20, 50, and 50 is entry 8.
    // In TerrainsByText, the lowercase road2 is still accepted as index 12.
    return {
        {"EveryFlagCleared", clearAll, [](S &s) { s = AllFlags(0); s.m_strFileName = "Cleared"; }},
        {"WallsAndAvoidEdge", setAll, [](S &s) { s.m_bWalls = s.m_bAvoidEdge = 1; }},
        {"LastOfAPairCounts", {"--no-birds", "--birds", "--fish", "--no-fish"}, [](S &s) { s.m_bFish = 0; }},
        {"TerrainsByText", {"--base-terrain=DIRT_SNOW", "--player-terrain", "road2"}, [](S &s) { s.m_nBaseTerrain = 5; s.m_nPlayerTerrain = 12; }},
        {"TerrainsByIndex", {"--base-terrain", "22", "--player-terrain=3"}, [](S &s) { s.m_nBaseTerrain = 22; s.m_nPlayerTerrain = 3; }},
        {"ZoneModeByWord", {"--zone-mode=team"}, [](S &s) { s.m_nZoneMode = 1; }},
        {"ZoneModeByNumber", {"--zone-mode", "3"}, [](S &s) { s.m_nZoneMode = 3; }},
        {"DistanceByText", {"--zone-distance=10"}, [](S &s) { s.m_nZoneDistance = 6; }},
        {"LargestDistance", {"--zone-distance", "50"}, [](S &s) { s.m_nZoneDistance = 8; }},
        {"NameAfterDoubleDash", {"--walls", "--", "--odd name"}, [](S &s) { s.m_bWalls = 1; s.m_strFileName = "--odd name"; }},
        {"NameBeforeOptions", {"Early", "--no-comments"}, [](S &s) { s.m_bComments = 0; s.m_strFileName = "Early"; }},
    };
}

class GeneratorOptions : public MapsmithGenerate, public testing::WithParamInterface<OptionCase> { };

TEST_P(GeneratorOptions, StandardOutputCarriesTheScriptOfTheChosenSettings)
{
    // The expectation starts from default-constructed settings, so a row only has to state what
    // its arguments change.
    GenerationSettings expected;
    GetParam().expect(expected);
    const std::string script = WithCrLf(ComposedScript(expected));
    // Each row runs twice, once with -o - and once with --stdout, and both runs must produce the
    // same script.
    for (const char *output : {"-o", "--stdout"}) {
        std::vector<std::string> arguments = GetParam().arguments;
        arguments.insert(arguments.begin(), output);
        // Only -o takes a value, so its dash goes right after it at position 1, ahead of the row's
        // own arguments.
        if (std::string(output) == "-o")
            arguments.insert(arguments.begin() + 1, "-");
        const ProcessResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, kDone) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, script) << output;
    }
    // Checked after both runs: writing the script to standard output must not create a file, even
    // though the rows give a NAME.
    EXPECT_TRUE(m_folder.Entries().empty());
}

// The label becomes the test name, so gtest requires each label to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(MapsmithGenerate, GeneratorOptions, testing::ValuesIn(OptionCases()),
                         [](const auto &info) { return info.param.label; });

struct BadCase {
    const char *label;
    std::vector<std::string> arguments;
    std::string message;  // part of the error, naming what is allowed
};

void PrintTo(const BadCase &row, std::ostream *out)
{
    *out << row.label;
}

class BadCommandLines : public MapsmithGenerate, public testing::WithParamInterface<BadCase> { };

TEST_P(BadCommandLines, NameWhatIsAllowedAndCreateNothing)
{
    // Fixing the locale makes the two name-encoding rows judge their bytes by the same encoding on
    // every host.
    const ProcessResult run = Run(GetParam().arguments, {.environment = {"LC_ALL=C.UTF-8"}});
    EXPECT_EQ(run.exitCode, kBadCommandLine);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("mapsmith-generate: ")) << run.err;
    // The message only has to appear somewhere in standard error, so a row can pin a fragment such
    // as the end of the allowed list.
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_TRUE(m_folder.Entries().empty());
}

// Worked contrast: in TerrainIndexPastTheEnd, the player list ends at index 13, so 14 is refused.
// In DistanceIsNoIndex, 6 is refused even though the distance list has nine entries, because
// distances are given as themselves and never by index.
INSTANTIATE_TEST_SUITE_P(
    MapsmithGenerate, BadCommandLines,
    testing::Values(
        BadCase{"UnknownOption", {"--wals", "Map"}, "unknown option '--wals'\nallowed options: -o -, --stdout"},
        BadCase{"UnknownShortOption", {"-x"}, "--walls, --no-walls"},
        BadCase{"UnknownTerrain", {"--base-terrain=MUD", "Map"}, "'MUD' is not a value of --base-terrain; allowed: BAMBOO, BEACH,"},
        BadCase{"TerrainIndexPastTheEnd", {"--player-terrain", "14"}, "ROAD2, SNOW, or an index 0 to 13"},
        BadCase{"NegativeIndex", {"--base-terrain=-1"}, "or an index 0 to 22"},
        BadCase{"BaseOnlyTerrainForPlayers", {"--player-terrain=WATER"}, "not a value of --player-terrain"},
        BadCase{"ZoneModeOutside", {"--zone-mode=4"}, "own, team, shared, random, or an index 0 to 3"},
        BadCase{"DistanceNotInList", {"--zone-distance=7x"}, "'7x' is not a value of --zone-distance; allowed: 0, 1, 2, 3, 4, 5, 10, 20, or 50\n"},
        BadCase{"DistanceIsNoIndex", {"--zone-distance=6"}, "'6' is not a value of --zone-distance; allowed: 0, 1, 2, 3, 4, 5, 10, 20, or 50\n"},
        BadCase{"NameOutsideTheCodePage", {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"}, "has characters that the script's 8-bit code page cannot hold; nothing was written"},
        BadCase{"NameNotInTheLocaleEncoding", {"Map \xE9\xFF"}, "is not valid text in the locale's character encoding"},
        BadCase{"MissingValue", {"Map", "--zone-distance"}, "option --zone-distance needs a value: 0, 1,"},
        BadCase{"FlagWithValue", {"--walls=yes"}, "use --walls or --no-walls"},
        BadCase{"OutputOtherThanDash", {"-o", "file.rms"}, "-o takes only '-' (standard output)"},
        BadCase{"OutputWithoutValue", {"-o"}, "needs a value: '-'"},
        BadCase{"TwoNames", {"One", "Two"}, "only one NAME is allowed"}),
    [](const auto &info) { return info.param.label; });

TEST_F(MapsmithGenerate, RefusesANameThatExistsAsFileOrFolder)
{
    {
        std::ofstream(m_folder.Path() / "Taken.rms", std::ios::binary) << "mine\r\n";
    }
    fs::create_directory(m_folder.Path() / "Dir.rms");
    // A regular file and a folder named NAME.rms both count as taken, and each gives kExists with
    // the full path in the message.
    for (const std::string name : {"Taken", "Dir"}) {
        const ProcessResult run = Run({name});
        EXPECT_EQ(run.exitCode, kExists);
        EXPECT_EQ(run.err, "mapsmith-generate: That file already exists. Delete the file or choose a different filename. (" + (m_folder.Path() / (name + ".rms")).string() + ")\n");
    }
    // The existing file keeps its bytes, the folder stays empty, and no other entry appears, so
    // the refusal happens before anything is written.
    EXPECT_EQ(ReadBytes(m_folder.Path() / "Taken.rms"), "mine\r\n");
    EXPECT_TRUE(fs::is_empty(m_folder.Path() / "Dir.rms"));
    EXPECT_EQ(m_folder.Entries(), (std::vector<std::string>{"Dir.rms", "Taken.rms"}));
}

TEST_F(MapsmithGenerate, MissingFolderCannotBeCreated)
{
    // The absent folder is not created, so opening fails and the error carries the full path, with
    // .rms added, plus the system's reason.
    const ProcessResult run = Run({"absent/Map"});
    EXPECT_EQ(run.exitCode, kCannotCreate);
    EXPECT_EQ(run.err, "mapsmith-generate: The file could not be created. (" + (m_folder.Path() / "absent/Map.rms").string() + ": No such file or directory)\n");
    EXPECT_TRUE(m_folder.Entries().empty());
}

TEST_F(MapsmithGenerate, TypedNamesAreKeptAsTyped)
{
    // The .rms suffix is always added, even to a name that already ends in .rms, and an empty NAME
    // gives a file called just .rms; the script itself keeps the name exactly as typed.
    const std::pair<std::string, std::string> cases[] = {{"test.rms", "test.rms.rms"}, {"", ".rms"}};
    for (const auto &[typed, file] : cases) {
        const ProcessResult run = Run({typed});
        EXPECT_EQ(run.exitCode, kDone) << run.err;
        EXPECT_EQ(ReadBytes(m_folder.Path() / file), WithCrLf(ComposedScript([&] {
                      GenerationSettings settings;
                      settings.m_strFileName = typed;
                      return settings;
                  }())));
    }
    // Nothing is removed between the runs, so one file per case must remain.
    EXPECT_EQ(m_folder.Entries().size(), std::size(cases));
}

// The file keeps the typed UTF-8 name; the first line holds the name in the
// 8-bit page, as the editor writes it. A plain ASCII locale reads UTF-8 too.
TEST_F(MapsmithGenerate, NonAsciiNameIsWrittenInTheScriptsCodePage)
{
    const std::string typed = "Carte \xC3\xA9\xE2\x82\xAC";  // "Carte é€"
    GenerationSettings expected;
    // The script carries the name converted to single bytes, one byte per non-ASCII character,
    // while the file on disk keeps the typed UTF-8 bytes in its name.
    expected.m_strFileName = "Carte \xE9\x80";
    for (const char *locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        const ProcessResult toFile = Run({typed}, {.environment = {locale}});
        EXPECT_EQ(toFile.exitCode, kDone) << toFile.err;
        EXPECT_EQ(ReadBytes(m_folder.Path() / (typed + ".rms")), WithCrLf(ComposedScript(expected)));
        // The file is removed so that the second locale's run does not stop with kExists.
        fs::remove(m_folder.Path() / (typed + ".rms"));

        const ProcessResult toOutput = Run({"--stdout", typed}, {.environment = {locale}});
        EXPECT_EQ(toOutput.exitCode, kDone) << toOutput.err;
        EXPECT_EQ(toOutput.out, WithCrLf(ComposedScript(expected)));
    }
    // After the removals the folder must be empty, which also confirms that the --stdout runs
    // wrote no file.
    EXPECT_TRUE(m_folder.Entries().empty());
}

// The options that give the golden record, each list by its text.
std::vector<std::string> ArgumentsFor(const GenerationSettings &settings)
{
    // Each entry pairs an option name with the pointer to the member it sets; the loop below reads
    // each member through settings.*field.
    static const std::pair<const char *, GenerationFlag> flags[] = {
        {"avoid-edge", &S::m_bAvoidEdge}, {"birds", &S::m_bBirds}, {"comments", &S::m_bComments}, {"extra-resources", &S::m_bExtraResources}, {"fish", &S::m_bFish}, {"mix-water", &S::m_bMixWater}, {"regicide", &S::m_bRegicide}, {"relics", &S::m_bRelics}, {"standard-resources", &S::m_bStandardResources}, {"town-center", &S::m_bTownCenter}, {"villagers", &S::m_bVillagers}, {"walls", &S::m_bWalls}, {"wolves", &S::m_bWolves}};
    // The words are indexed by m_nZoneMode in the tool's order: own 0, team 1, shared 2, random 3.
    static const char *const modes[] = {"own", "team", "shared", "random"};
    // Terrains and distances are given by the text that At returns for the stored index, never by
    // the index itself, so the golden runs also exercise lookup by text.
    std::vector<std::string> arguments{
        "--base-terrain=" + std::string(BaseTerrainList.At(settings.m_nBaseTerrain)),
        "--player-terrain=" + std::string(PlayerTerrainList.At(settings.m_nPlayerTerrain)),
        std::string("--zone-mode=") + modes[settings.m_nZoneMode],
        "--zone-distance=" + std::string(ZoneDistanceList.At(settings.m_nZoneDistance))};
    // Every flag is spelled out, on or off, so the command line fixes each setting no matter what
    // the defaults are.
    for (const auto &[name, field] : flags)
        arguments.push_back((settings.*field != 0 ? "--" : "--no-") + std::string(name));
    arguments.push_back(settings.m_strFileName);
    return arguments;
}

class GeneratorGolden : public MapsmithGenerate, public testing::WithParamInterface<GoldenScript> { };

TEST_P(GeneratorGolden, FileAndStandardOutputHoldTheGoldenScript)
{
    // First run: the script goes to NAME.rms in the scratch folder.
    std::vector<std::string> arguments = ArgumentsFor(GetParam().settings);
    const ProcessResult toFile = Run(arguments);
    EXPECT_EQ(toFile.exitCode, kDone) << toFile.err;
    EXPECT_EQ(ReadBytes(m_folder.Path() / (GetParam().name + ".rms")), GoldenBytes(GetParam()));

    // Second run with --stdout: it writes no file, so it does not stop with kExists on the file
    // from the first run, and Entries still shows only that one file.
    arguments.insert(arguments.begin(), "--stdout");
    const ProcessResult toOutput = Run(arguments);
    EXPECT_EQ(toOutput.exitCode, kDone) << toOutput.err;
    EXPECT_EQ(toOutput.out, GoldenBytes(GetParam()));
    EXPECT_EQ(m_folder.Entries(), std::vector<std::string>{GetParam().name + ".rms"});
}

INSTANTIATE_TEST_SUITE_P(MapsmithGenerate, GeneratorGolden, testing::ValuesIn(GoldenScripts()),
                         [](const auto &info) { return info.param.name; });

// Help, lists and scripts alike fail on a full disk or a closed output.
TEST_F(MapsmithGenerate, WritingToAFullOrClosedOutputFails)
{
    // /dev/full makes every write fail with no space left; the run with - must report Bad file
    // descriptor, meaning standard output is not open.
    const std::pair<std::string, std::string> outputs[] = {{"/dev/full", "No space left on device"},
                                                           {"-", "Bad file descriptor"}};
    for (const auto &[output, reason] : outputs) {
        // Help, the list and a script each go only to standard output, and each must detect the
        // failed write and exit with kWriteFailed rather than 0.
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"--help"}, {"--list"}, {"--stdout", "Map"}}) {
            SCOPED_TRACE(output + " " + arguments[0]);
            const ProcessResult run = Run(arguments, {.standardOutput = output});
            EXPECT_EQ(run.exitCode, kWriteFailed);
            EXPECT_EQ(run.err, "mapsmith-generate: writing to standard output failed (" + reason + ")\n");
        }
    }
    EXPECT_TRUE(m_folder.Entries().empty());
}

TEST_F(MapsmithGenerate, FileSizeLimitMidwayLeavesNoFileAndReportsDiskFull)
{
    // The default script is longer than 6000 bytes, so the limit stops the write part-way; the
    // tool must remove the partial file, leaving the folder empty, and report it in its disk-full
    // wording with the path and reason.
    const ProcessResult run = Run({"Limited"}, {.fileSizeLimit = rlim_t{6000}});
    EXPECT_EQ(run.exitCode, kWriteFailed);
    EXPECT_EQ(run.err, "mapsmith-generate: Disk full while accessing " + (m_folder.Path() / "Limited.rms").string() + ". (File too large)\n");
    EXPECT_TRUE(m_folder.Entries().empty());
}

TEST_F(MapsmithGenerate, HelpDocumentsEveryOptionWithItsDefaultAndTheExitCodes)
{
    const ProcessResult run = Run({"--help"});
    EXPECT_EQ(run.exitCode, kDone);
    // Each text is only searched for, so the order in the help is free. An option's description
    // follows a newline and eight spaces, and SNOW_FOREST, WATER ends the base list at index 22,
    // the same bound that NegativeIndex names.
    const std::string expected[] = {
        "Usage: mapsmith-generate [OPTION]... [NAME]",
        "--base-terrain=TERRAIN\n        the terrain that first covers the whole map (default: BAMBOO)",
        "--player-terrain=TERRAIN\n        the terrain of the lands the players start on (default: BEACH)",
        "--zone-mode=MODE\n        how the player lands are grouped into zones (default: own)",
        "--zone-distance=DISTANCE\n        the distance that separates player zones (default: 0)",
        "--avoid-edge, --no-avoid-edge\n        keep the player lands away from the edges of the map (default: off)",
        "--birds, --no-birds\n        add birds (default: on)",
        "--comments, --no-comments\n        add the instructional comments (default: on)",
        "--extra-resources, --no-extra-resources\n        add the extra resources by map size (default: on)",
        "--fish, --no-fish\n        add fish (default: on)",
        "--mix-water, --no-mix-water\n        add the water-mixing terrains (default: on)",
        "--regicide, --no-regicide\n        add the regicide objects (king, castle, extra villagers) (default: on)",
        "--relics, --no-relics\n        add relics (default: on)",
        "--standard-resources, --no-standard-resources\n        add the standard resources (default: on)",
        "--town-center, --no-town-center\n        add a town center for every player (default: on)",
        "--villagers, --no-villagers\n        add the starting villagers and scout (default: on)",
        "--walls, --no-walls\n        add walls around the player start areas (default: off)",
        "--wolves, --no-wolves\n        add wolves (default: on)",
        "SNOW_FOREST, WATER,\n        or an index 0 to 22",
        "own    0  Each player has own area",
        "-o -, --stdout",
        "--list",
        "  0  the script was written",
        "  1  a file or folder",
        "  2  a bad option",
        "  3  the file could not be created",
        "  4  writing failed part-way",
    };
    for (const std::string &text : expected)
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

TEST_F(MapsmithGenerate, ListPrintsEveryEntryWithItsIndex)
{
    const ProcessResult run = Run({"--list"});
    EXPECT_EQ(run.exitCode, kDone);
    for (const ValueList *list : {&BaseTerrainList, &PlayerTerrainList}) {
        for (int index = 0; index < list->Count(); ++index) {
            const std::string number = std::to_string(index);
            // Index right-aligned in four columns, then two spaces, then the text: index 5 gives
            // three spaces then 5, and index 13 gives two spaces then 13.
            const std::string line = std::string(4 - number.size(), ' ') + number + "  " + std::string(list->At(index)) + "\n";
            EXPECT_NE(run.out.find(line), std::string::npos) << line;
        }
    }
    // Distances are given as themselves, so their list shows no index.
    EXPECT_NE(run.out.find("Zone distances (--zone-distance):\n  0\n  1\n  2\n  3\n  4\n  5\n  10\n  20\n  50\n"),
              std::string::npos);
    // Zone modes are listed with index, word and description, for example random at index 3.
    EXPECT_NE(run.out.find("   3  random  Player areas are random\n"), std::string::npos);
    EXPECT_TRUE(m_folder.Entries().empty());
}

}  // namespace
