// Scripts as text through the whole preview: labels for the lobby settings,
// #define and #const, if and random blocks, rnd and math, token aliases and
// override_map_size, and the problems listed with their lines.
#include "language/LanguageTables.h"
#include "preview/MapPreview.h"
#include "tests/preview/ConstantIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace preview {
namespace {

    // Builds the lobby that MapPreview::Run takes: map side in tiles, player count and seed. Cases
    // that give no seed all use 3, so their random draws are the same on every run.
    PreviewSettings Lobby(int side, int players, std::uint64_t seed = 3)
    {
        PreviewSettings s;
        s.side = side;
        s.players = players;
        s.seed = seed;
        return s;
    }

    // Holds when every tile of r.terrain has the given id. std::all_of is also true on an empty
    // vector, so this check alone would pass a preview that drew no tiles.
    bool AllTerrain(const PreviewResult &r, int terrain)
    {
        return std::all_of(r.terrain.begin(), r.terrain.end(), [&](std::int16_t t) { return t == terrain; });
    }

    // Problems keep zero-based source lines, while callers pass the line as the script reads,
    // counting from 1. So "#include_drs" on the first line is checked with 1. The text only has to
    // appear inside the message.
    bool HasProblem(const PreviewResult &r, std::uint32_t line, std::string_view text)
    {
        return std::any_of(r.problems.begin(), r.problems.end(), [&](const PreviewProblem &p) {
            return p.source.line + 1 == line && p.message.find(text) != std::string::npos;
        });
    }

    // One script, its lobby and a check on the result. The name goes to SCOPED_TRACE, so a failure
    // says which case it came from.
    struct Case {
        const char *name;
        std::string script;
        PreviewSettings lobby;
        std::function<void(const PreviewResult &)> check;
    };

    TEST(ScriptEvaluation, FollowsTheScriptForTheLobby)
    {
        const std::vector<Case> cases = {
            {"SizeLabelPicksTheBranch",
             "<LAND_GENERATION>\nif MAPSIZE_LARGE base_terrain WATER\nelseif MAPSIZE_MEDIUM base_terrain DESERT\n"
             "else base_terrain SNOW endif\n",
             Lobby(168, 2), [](const PreviewResult &r) { EXPECT_TRUE(AllTerrain(r, Id("DESERT"))); }},
            {"PlayerCountLabel",
             "<LAND_GENERATION>\nbase_terrain GRASS\nif 8_PLAYER_GAME base_terrain ICE endif\n", Lobby(120, 8),
             [](const PreviewResult &r) { EXPECT_TRUE(AllTerrain(r, Id("ICE"))); }},
            {"DefineAndUndefine",
             "#define WET\n#undefine WET\n#define DRY\n<LAND_GENERATION>\nif WET base_terrain WATER\n"
             "elseif DRY base_terrain DESERT endif\n",
             Lobby(120, 2), [](const PreviewResult &r) { EXPECT_TRUE(AllTerrain(r, Id("DESERT"))); }},
            {"ConstMathAndRnd",
             "#const HALF 5\n#const SHARE (HALF + 5)\n<LAND_GENERATION>\nbase_terrain WATER\n"
             "create_land { terrain_type DESERT land_percent SHARE base_size rnd(2,2) }\n",
             Lobby(100, 2),
             [](const PreviewResult &r) {
                 // 1025 is SHARE = (5 + 5) = 10 percent of the 100 x 100 tiles, which is 1000,
                 // plus the 25 tiles of a 5 x 5 origin square for base_size rnd(2,2), whose only
                 // value is 2.
                 ASSERT_EQ(r.lands.size(), 1u);
                 EXPECT_EQ(r.lands[0].asked, 1000 + 25);
             }},
            {"ConstNamesATerrain",
             "#const MY_SAND 14\n<LAND_GENERATION>\nbase_terrain MY_SAND\n", Lobby(120, 2),
             [](const PreviewResult &r) { EXPECT_TRUE(AllTerrain(r, 14)); }},
            {"TokenAliasActsAsTheCommand",
             "#const MAKE_LAND 32\n<LAND_GENERATION>\nbase_terrain WATER\nMAKE_LAND { terrain_type GRASS land_percent 10 }\n",
             Lobby(100, 2),
             [](const PreviewResult &r) {
                 // The alias makes exactly one land, so MAKE_LAND resolved to create_land and was
                 // not reported as an unknown word.
                 ASSERT_EQ(r.lands.size(), 1u);
                 // 1000 is 10 percent of the 10 000 tiles and 49 is a 7 x 7 origin square; no
                 // base_size is given, so this is the size the preview uses on its own.
                 EXPECT_EQ(r.lands[0].asked, 1000 + 49);
             }},
            {"CertainRandomBranch",
             "<LAND_GENERATION>\nstart_random\npercent_chance 0 base_terrain WATER\npercent_chance 100 base_terrain DIRT\n"
             "end_random\n",
             Lobby(120, 2), [](const PreviewResult &r) { EXPECT_TRUE(AllTerrain(r, Id("DIRT"))); }},
            {"OverrideMapSize",
             "<PLAYER_SETUP>\noverride_map_size 200\n<LAND_GENERATION>\nbase_terrain GRASS\n", Lobby(120, 2),
             [](const PreviewResult &r) { EXPECT_EQ(r.side, 200); }},
            {"UnknownNamesAndIncludesAreListedWithTheirLines",
             "#include_drs random_map.def\n<LAND_GENERATION>\nbase_terrain MUD\nfrobnicate 3\n"
             "create_land { terrain_type GRASS land_percent 10 }\n",
             Lobby(120, 2),
             [](const PreviewResult &r) {
                 EXPECT_TRUE(HasProblem(r, 1, "Included files are not available"));
                 EXPECT_TRUE(HasProblem(r, 3, "Unknown name 'MUD'"));
                 EXPECT_TRUE(HasProblem(r, 4, "frobnicate"));
                 // Problems are notes, not stops: the create_land after the unknown command still
                 // makes its land, and HasErrors stays false.
                 EXPECT_EQ(r.lands.size(), 1u);
                 EXPECT_FALSE(r.HasErrors());
             }},
            {"AttributesInsideConditions",
             "<LAND_GENERATION>\nbase_terrain WATER\ncreate_player_lands {\n terrain_type GRASS\n"
             " if 2_PLAYER_GAME land_percent 20 else land_percent 60 endif\n}\n",
             Lobby(100, 2),
             [](const PreviewResult &r) {
                 // create_player_lands makes one land per lobby player, so two here.
                 ASSERT_EQ(r.lands.size(), 2u);
                 // 1000 + 49 reads as 20 percent of 10 000 split over the two player lands, plus
                 // the origin square. It shows that the 2_PLAYER_GAME branch inside the block was
                 // taken; land_percent 60 would have given 3000 + 49.
                 EXPECT_EQ(r.lands[0].asked, 1000 + 49);
                 EXPECT_EQ(r.players.size(), 2u);
             }},
        };
        // Each case runs a fresh preview from text and passes the result straight to its check.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            c.check(MapPreview::Run(c.script, c.lobby));
        }
    }

    // Each seed is run twice and must give identical terrain. Over seeds 1 to 16 both 50 percent
    // branches must turn up. base_terrain fills the whole map, so the first tile is enough to tell
    // which branch won. The seeds are fixed, so the outcome never changes between runs.
    TEST(ScriptEvaluation, RandomBlocksFollowTheSeed)
    {
        const std::string script = "<LAND_GENERATION>\nstart_random\npercent_chance 50 base_terrain WATER\n"
                                   "percent_chance 50 base_terrain DESERT\nend_random\n";
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 16; ++seed) {
            const PreviewResult a = MapPreview::Run(script, Lobby(60, 2, seed));
            const PreviewResult b = MapPreview::Run(script, Lobby(60, 2, seed));
            EXPECT_EQ(a.terrain, b.terrain);
            seen.insert(a.terrain.front());
        }
        EXPECT_EQ(seen, (std::set<int>{Id("WATER"), Id("DESERT")}));
    }

}  // namespace
}  // namespace preview
