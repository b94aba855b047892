// mapsmith-preview as users run it: pictures, figures, folders, exit codes.
#include "tests/tools/GeneratorProcess.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ComposedScripts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLandScript =
    "<LAND_GENERATION>\r\nbase_terrain WATER\r\n"
    "create_player_lands { terrain_type GRASS land_percent 40 base_size 8 }\r\n"
    "<OBJECTS_GENERATION>\r\n"
    "create_object TOWN_CENTER { set_place_for_every_player max_distance_to_players 0 }\r\n"
    "create_object GOLD { set_place_for_every_player set_gaia_object_only number_of_objects 7 "
    "set_tight_grouping min_distance_to_players 10 max_distance_to_players 14 }\r\n";

// Opening in binary mode keeps the CRLF line ends byte for byte; an existing file is truncated.
void Write(const fs::path &path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The folder is the working directory, so relative script and picture names resolve inside it.
ProcessResult Preview(const std::vector<std::string> &arguments, const fs::path &folder)
{
    return RunTool("mapsmith-preview", arguments, folder);
}

// Width and height from a PNG's header, or 0 0 when the bytes are no PNG.
std::pair<int, int> PngSize(const fs::path &path)
{
    const std::string bytes = ReadBytes(path);
    // A PNG has an 8-byte signature whose bytes 1 to 3 read PNG, then the IHDR chunk's length and
    // type; width sits at byte 16 and height at byte 20. Fewer than 24 bytes cannot hold both.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto word = [&](std::size_t at) {
        // Big-endian 32-bit read; each byte is cast to unsigned char first so that bytes of 0x80
        // or above do not sign-extend.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16)
               | (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {word(16), word(20)};
}

// The value of a PNG's uncompressed text field, walking its chunks: length,
// type, "key\0value", check sum.
std::string PngText(const fs::path &path, const std::string &key)
{
    const std::string bytes = ReadBytes(path);
    // Chunks start after the 8-byte signature.
    std::size_t at = 8;
    // Each chunk needs at least 12 bytes: a 4-byte length, a 4-byte type and a 4-byte check sum
    // around its data.
    while (at + 12 <= bytes.size()) {
        const std::size_t length = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) << 24)
                                   | (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 16)
                                   | (static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 8)
                                   | static_cast<unsigned char>(bytes[at + 3]);
        // A declared length that runs past the end, as in a cut-off file, ends the walk instead of
        // reading out of range.
        if (at + 12 + length > bytes.size())
            break;
        const std::string data = bytes.substr(at + 8, length);
        // Matching the key plus its NUL byte means a key of Seed does not match a field named
        // Seeds.
        if (bytes.compare(at + 4, 4, "tEXt") == 0 && data.compare(0, key.size() + 1, key + '\0') == 0)
            return data.substr(key.size() + 1);
        at += 12 + length;
    }
    // A missing field returns a marker that cannot be confused with an empty value in the failure
    // output.
    return "(none)";
}

TEST(MapsmithPreview, DrawsThePictureBesideTheScriptAndPrintsItsFigures)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    // --size tiny gives a side of 120 tiles, as the side figure checks.
    const ProcessResult r = Preview({"isles.rms", "--stats", "--players", "3", "--size", "tiny"}, folder.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(PngSize(folder.Path() / "isles.png").first, 0);
    const nlohmann::json stats = nlohmann::json::parse(r.out);
    EXPECT_EQ(stats["side"], 120);
    ASSERT_EQ(stats["lands"].size(), 3u);
    for (const auto &land : stats["lands"]) {
        EXPECT_EQ(land["line"], 3);
        // Each land got as many tiles as its percentage asked for, and the line figure points back
        // to the create_player_lands line of the script.
        EXPECT_EQ(land["asked"], land["tiles"]);
    }
    EXPECT_EQ(stats["objects"]["TOWN_CENTER"], 3);
    // 7 gold per player times 3 players gives 21.
    EXPECT_EQ(stats["objects"]["GOLD"], 21);
    // objectsByPlayer is keyed by the player number written as a string.
    EXPECT_EQ(stats["objectsByPlayer"]["2"]["TOWN_CENTER"], 1);
    EXPECT_EQ(stats["players"].size(), 3u);
    double shares = 0;
    for (const auto &[terrain, share] : stats["terrainShare"].items())
        shares += share.get<double>();
    // The terrain shares cover the whole map, so they sum to 1 within rounding.
    EXPECT_NEAR(shares, 1.0, 1e-9);
}

TEST(MapsmithPreview, TheLandMaskShowsEveryLandTileAtItsPlace)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    const ProcessResult r =
        Preview({"isles.rms", "--stats", "--land-mask", "--players", "2", "--size", "tiny"}, folder.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json stats = nlohmann::json::parse(r.out);
    const auto &rows = stats["landMask"];
    // One string per row, 120 rows of 120 tiles, with # for land and . for everything else.
    ASSERT_EQ(rows.size(), 120u);
    long land = 0;
    for (const auto &row : rows) {
        const std::string tiles = row.get<std::string>();
        ASSERT_EQ(tiles.size(), 120u);
        EXPECT_EQ(tiles.find_first_not_of(".#"), std::string::npos);
        land += std::count(tiles.begin(), tiles.end(), '#');
    }
    long held = 0;
    for (const auto &l : stats["lands"]) {
        held += l["tiles"].get<long>();
        const int x = l["x"], y = l["y"];
        // Rows are indexed by y and characters by x, so each land's origin must fall on a # tile.
        EXPECT_EQ(rows[static_cast<std::size_t>(y)].get<std::string>()[static_cast<std::size_t>(x)], '#')
            << "a land's origin is land";
    }
    // With a water base every # tile belongs to some land, so the count of # tiles equals the sum
    // of the lands' tiles.
    EXPECT_EQ(land, held) << "on a water map the lands are all the land";

    const ProcessResult plain = Preview({"isles.rms", "--stats", "--size", "tiny"}, folder.Path());
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("landMask")) << "only when asked";
    // --land-mask without --stats is a usage error, exit code 2.
    const ProcessResult alone = Preview({"isles.rms", "--land-mask"}, folder.Path());
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.err.find("--land-mask goes with --stats"), std::string::npos) << alone.err;
}

TEST(MapsmithPreview, SquareOrDiamondAndTheSameSeedGivesTheSamePicture)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    // a and b share seed and options; c changes only the seed; d drops --square to get the diamond
    // view.
    ASSERT_EQ(Preview({"isles.rms", "-o", "a.png", "--square", "--seed", "5"}, folder.Path()).exitCode, 0);
    ASSERT_EQ(Preview({"isles.rms", "-o", "b.png", "--square", "--seed", "5"}, folder.Path()).exitCode, 0);
    ASSERT_EQ(Preview({"isles.rms", "-o", "c.png", "--square", "--seed", "6"}, folder.Path()).exitCode, 0);
    ASSERT_EQ(Preview({"isles.rms", "-o", "d.png", "--seed", "5"}, folder.Path()).exitCode, 0);
    EXPECT_EQ(ReadBytes(folder.Path() / "a.png"), ReadBytes(folder.Path() / "b.png"));
    // The picture's text fields say how to make it again.
    EXPECT_EQ(PngText(folder.Path() / "c.png", "Seed"), "6");
    // c gave neither --players nor --size, so these are the defaults: 4 players and 168 tiles a
    // side.
    EXPECT_EQ(PngText(folder.Path() / "c.png", "Players"), "4");
    EXPECT_EQ(PngText(folder.Path() / "c.png", "Size"), "168 x 168 tiles");
    EXPECT_NE(ReadBytes(folder.Path() / "a.png"), ReadBytes(folder.Path() / "c.png"));
    const auto square = PngSize(folder.Path() / "a.png");
    const auto diamond = PngSize(folder.Path() / "d.png");
    // Integer bounds: a width of 1000 requires a square picture's height above 900 and a diamond
    // picture's height below 700.
    EXPECT_GT(square.second, square.first * 9 / 10);  // square map plus the legend
    EXPECT_LT(diamond.second, diamond.first * 7 / 10);  // twice as wide as tall, plus the legend
}

TEST(MapsmithPreview, PreviewsAFolderOfScripts)
{
    const ScratchFolder folder;
    fs::create_directory(folder.Path() / "maps");
    for (const char *name : {"one.rms", "two.rms", "three.rms"})
        Write(folder.Path() / "maps" / name, kLandScript);
    // A file without the .rms suffix is skipped, leaving three scripts.
    Write(folder.Path() / "maps" / "notes.txt", "not a script");
    // With a folder of scripts, -o names the folder where the pictures go.
    const ProcessResult r = Preview({"maps", "-o", "pictures", "--stats"}, folder.Path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json stats = nlohmann::json::parse(r.out);
    ASSERT_EQ(stats.size(), 3u);
    // Name order puts one, three, two, so two.rms comes last at index 2.
    EXPECT_EQ(stats[0]["file"], "one.rms");  // in name order
    EXPECT_EQ(stats[2]["file"], "two.rms");
    for (const char *name : {"one.png", "two.png", "three.png"})
        EXPECT_GT(PngSize(folder.Path() / "pictures" / name).first, 0) << name;
}

TEST(MapsmithPreview, ExitCodesTellWhatWentWrong)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    // 100 lines of 9000 gold each with group placement, on the ludicrous size, use up a 100 ms
    // budget; that failure has exit code 1 and names the line it stopped at.
    std::string slow = "<LAND_GENERATION>\nbase_terrain GRASS\n<OBJECTS_GENERATION>\n";
    for (int i = 0; i < 100; ++i)
        slow += "create_object GOLD { number_of_objects 9000 temp_min_distance_group_placement 3 }\n";
    Write(folder.Path() / "slow.rms", slow);
    // A folder taking the picture's name makes the write fail with exit code 3.
    fs::create_directory(folder.Path() / "taken.png");  // a folder where the picture should go

    struct Row {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    const std::vector<Row> rows = {
        {{}, 2, "no script given"},
        {{"isles.rms", "--players", "9"}, 2, "--players needs a number from 1 to 8"},
        {{"isles.rms", "--size", "vast"}, 2, "unknown map size 'vast'"},
        {{"isles.rms", "--teams", "1,x"}, 2, "--teams needs"},
        {{"isles.rms", "--players", "2", "--teams", "1,1,2"}, 2, "--teams names more players"},
        {{"isles.rms", "--frobnicate"}, 2, "unknown option '--frobnicate'"},
        {{"missing.rms"}, 3, "cannot read missing.rms"},
        {{"isles.rms", "-o", "taken.png"}, 3, "cannot write taken.png"},
        {{"slow.rms", "--size", "ludicrous", "--budget", "100"}, 1, "error: The preview used up its work budget (100 ms) in objects at line "},
    };
    for (const Row &row : rows) {
        const ProcessResult r = Preview(row.arguments, folder.Path());
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
        EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    }
    // A failed write leaves the folder as it was, and a script that cannot be read produces no
    // picture.
    EXPECT_TRUE(fs::is_directory(folder.Path() / "taken.png"));
    EXPECT_FALSE(fs::exists(folder.Path() / "missing.png"));
}

// -o writes only a regular file or a new name: anything else of that name is
// refused with exit code 3 and left as it was. As root this includes a device
// node of the test's own.
TEST(MapsmithPreview, APictureGoesOnlyToARegularFileOrANewName)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.png").c_str(), 0600), 0);
    // The link points into an absent folder, so it dangles; it must not be followed to create that
    // path.
    fs::create_symlink(folder.Path() / "nowhere" / "x.png", folder.Path() / "dangling.png");
    Write(folder.Path() / "old.png", "old");
    // old.png gets owner read and write plus group read, so the test can check that writing
    // through link.png keeps them.
    fs::permissions(folder.Path() / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("old.png", folder.Path() / "link.png");

    struct Row {
        std::string picture;
        std::string reason;  // empty when it is written
        fs::file_type typeAfter;
    };
    std::vector<Row> rows = {
        {"pipe.png", "not a regular file", fs::file_type::fifo},
        {"dangling.png", "not a regular file", fs::file_type::symlink},
        {"new.png", "", fs::file_type::regular},
        {"link.png", "", fs::file_type::symlink},
    };
    // Only root may create a device node, so that row is added only when running as root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod((folder.Path() / "zero.png").c_str(), S_IFCHR | 0600, ::makedev(1, 5)), 0);
        rows.push_back({"zero.png", "not a regular file", fs::file_type::character});
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.picture);
        const ProcessResult r = Preview({"isles.rms", "-o", row.picture}, folder.Path());
        // Whatever the outcome, each name keeps its type: the pipe stays a pipe, the links stay
        // links, and the new name becomes a regular file.
        EXPECT_EQ(fs::symlink_status(folder.Path() / row.picture).type(), row.typeAfter);
        if (row.reason.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_GT(PngSize(folder.Path() / row.picture).first, 0);
            continue;
        }
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.err.find("mapsmith-preview: cannot write " + row.picture + " (" + row.reason + ")\n"),
                  std::string::npos)
            << r.err;
    }
    // Through the link the file it names was replaced, keeping its permissions.
    EXPECT_GT(PngSize(folder.Path() / "old.png").first, 0);
    EXPECT_EQ(fs::status(folder.Path() / "old.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The exact listing proves that no temporary file is left; zero.png appears only in the root
    // run.
    std::vector<std::string> entries{"dangling.png", "isles.rms", "link.png", "new.png", "old.png", "pipe.png"};
    if (::geteuid() == 0)
        entries.push_back("zero.png");
    EXPECT_EQ(folder.Entries(), entries) << "no temporary file is left";
}

// The help and the figures fail on a full disk or a closed output, with exit
// code 4 and a message.
TEST(MapsmithPreview, OutputThatCannotBeWrittenFailsAndSaysSo)
{
    const ScratchFolder folder;
    Write(folder.Path() / "isles.rms", kLandScript);
    // As in the generator tests, /dev/full fails every write and - must report Bad file
    // descriptor.
    const std::pair<std::string, std::string> outputs[] = {{"/dev/full", "No space left on device"},
                                                           {"-", "Bad file descriptor"}};
    for (const auto &[output, reason] : outputs) {
        for (const std::vector<std::string> &arguments :
             {std::vector<std::string>{"--help"}, {"isles.rms", "--stats", "--size", "tiny"}}) {
            SCOPED_TRACE(output + " " + arguments[0]);
            const ProcessResult r = RunTool("mapsmith-preview", arguments, folder.Path(), {.standardOutput = output});
            // Both --help and the figures write to standard output, and each must end with exit
            // code 4 and this message.
            EXPECT_EQ(r.exitCode, 4);
            EXPECT_NE(r.err.find("mapsmith-preview: writing to standard output failed (" + reason + ")\n"),
                      std::string::npos)
                << r.err;
        }
    }
}

// Names of scripts, folders and pictures are bytes: names that are not UTF-8
// are read and written as they are.
TEST(MapsmithPreview, NamesThatAreNotUtf8AreReadAndWritten)
{
    const ScratchFolder folder;
    // Folder and file names use single bytes above 0x7F that are not valid UTF-8; the tool must
    // pass them through to the file system unchanged.
    const std::string maps = "cartes \xe9t\xe9";
    fs::create_directory(folder.Path() / maps);
    Write(folder.Path() / maps / "\xff\xfe.rms", kLandScript);
    Write(folder.Path() / "\xe0 l'\xeele.rms", kLandScript);

    const ProcessResult one = Preview({"\xe0 l'\xeele.rms", "-o", "\xe9.png", "--size", "tiny"}, folder.Path());
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_GT(PngSize(folder.Path() / "\xe9.png").first, 0);

    const ProcessResult all = Preview({maps, "--stats", "--size", "tiny"}, folder.Path());
    ASSERT_EQ(all.exitCode, 0) << all.err;
    // Without -o, each picture goes beside its script, with .rms replaced by .png.
    EXPECT_GT(PngSize(folder.Path() / maps / "\xff\xfe.png").first, 0);
    const nlohmann::json stats = nlohmann::json::parse(all.out);
    ASSERT_EQ(stats.size(), 1u);
    // Each of the two invalid bytes in the name becomes one U+FFFD character in the JSON figures,
    // while the file on disk keeps its bytes.
    EXPECT_EQ(stats[0]["file"], "\xef\xbf\xbd\xef\xbf\xbd.rms") << "shown in the figures with U+FFFD";
}

}  // namespace
