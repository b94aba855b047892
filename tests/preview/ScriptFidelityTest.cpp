// What played scripts say, read as the language facts state: assign_to by
// player, colour and team, second_object, objects by the id their name
// resolves to, the block shared after endif, and what the preview leaves out.
// Each case is a small script with lobby settings and the figures that
// --stats reports for it.
#include "preview/MapPreview.h"
#include "preview/ObjectKinds.h"
#include "preview/PreviewStats.h"
#include "preview/TerrainTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace preview {
namespace {

    // Side defaults to 120 and the seed is always 7. teams is empty unless given, and otherwise
    // holds one team per player in lobby order, as in {1, 1, 2, 2}.
    PreviewSettings Lobby(int players, std::vector<int> teams = {}, int side = 120)
    {
        PreviewSettings s;
        s.side = side;
        s.players = players;
        s.teams = std::move(teams);
        s.seed = 7;
        return s;
    }

    // A water map with one small land per command line given.
    std::string Lands(const std::string &landBlocks, const std::string &objects = "")
    {
        // objects goes after the <OBJECTS_GENERATION> header, and with the default the section
        // stays empty. Each land block must end with its own newline, because nothing is inserted
        // between landBlocks and the next header.
        return "<PLAYER_SETUP>\nrandom_placement\n<LAND_GENERATION>\nbase_terrain WATER\n" + landBlocks
               + "<OBJECTS_GENERATION>\n" + objects;
    }

    // Gives the owner of each land in the order the stats list them. The expected vectors show 0
    // for a land nobody owns.
    std::vector<int> LandOwners(const PreviewStats &stats)
    {
        std::vector<int> owners;
        for (const auto &land : stats.lands)
            owners.push_back(land.player);
        return owners;
    }

    // objectsByPlayer maps owner to object name to count. An absent owner or name gives 0 instead
    // of throwing, and owner 0 is gaia.
    int Count(const PreviewStats &stats, int owner, const std::string &name)
    {
        const auto player = stats.objectsByPlayer.find(owner);
        if (player == stats.objectsByPlayer.end())
            return 0;
        const auto it = player->second.find(name);
        return it == player->second.end() ? 0 : it->second;
    }

    // True only when exactly one problem matches. So it also checks that a word left out is listed
    // once and not at each use. A line of 0 matches any line; other lines count from 1 as the
    // script reads, while source.line counts from 0.
    bool Notes(const PreviewResult &r, std::uint32_t line, std::string_view text)
    {
        return std::count_if(r.problems.begin(), r.problems.end(), [&](const PreviewProblem &p) {
                   return p.message.find(text) != std::string::npos && (line == 0 || p.source.line + 1 == line);
               })
               == 1;
    }

    // The check receives both the raw result and the PreviewStats built from it, as the loop at
    // the end does.
    struct Case {
        const char *name;
        std::string script;
        PreviewSettings lobby;
        std::function<void(const PreviewResult &, const PreviewStats &)> check;
    };

    // Left open on purpose: each case appends its own assign attribute and the closing brace.
    const std::string kLand = "create_land { terrain_type GRASS number_of_tiles 40 base_size 2 ";
    // Places a TOWN_CENTER on each land a player owns (the later case gives player 1 three). The
    // counts per owner then show which lands went to whom.
    const std::string kTownCentres = "create_object TOWN_CENTER { set_place_for_every_player max_distance_to_players 0 }\n";

    TEST(ScriptFidelity, StatsFollowWhatTheScriptSays)
    {
        const std::vector<Case> cases = {
            {"AnyTeamGivesEachPlayerOneLand",
             Lands(kLand + "assign_to AT_TEAM -10 0 0 }\n" + kLand + "assign_to AT_TEAM -10 0 0 }\n" + kLand
                       + "assign_to AT_TEAM -10 0 0 }\n",
                   kTownCentres),
             Lobby(3),
             [](const PreviewResult &, const PreviewStats &s) {
                 // AT_TEAM -10 takes any team, so three lands go to three different players.
                 // Sorting drops whatever order the players were picked in.
                 std::vector<int> owners = LandOwners(s);
                 std::sort(owners.begin(), owners.end());
                 EXPECT_EQ(owners, (std::vector<int>{1, 2, 3}));
                 for (int p = 1; p <= 3; ++p)
                     EXPECT_EQ(Count(s, p, "TOWN_CENTER"), 1) << "player " << p;
                 // No land is left to gaia, so gaia gets no town centre.
                 EXPECT_EQ(Count(s, 0, "TOWN_CENTER"), 0);
             }},
            {"AnyTeamRunsOutWhenEveryPlayerHasALand",
             Lands(kLand + "assign_to AT_TEAM -10 0 0 }\n" + kLand + "assign_to AT_TEAM -10 0 0 }\n" + kLand
                   + "assign_to AT_TEAM -10 0 0 }\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) {
                 // Three blocks but only two owners and no 0 among them. The third block finds no
                 // player left and makes no land at all.
                 std::vector<int> owners = LandOwners(s);
                 std::sort(owners.begin(), owners.end());
                 EXPECT_EQ(owners, (std::vector<int>{1, 2}));
             }},
            {"TeamInLobbyOrderThenForgetting",
             Lands(kLand + "assign_to AT_TEAM 2 -1 0 }\n" + kLand + "assign_to AT_TEAM 2 -1 0 }\n" + kLand
                   + "assign_to AT_TEAM 2 -1 0 }\n" + kLand + "assign_to AT_TEAM 2 -1 1 }\n"),
             Lobby(4, {1, 1, 2, 2}),
             [](const PreviewResult &, const PreviewStats &s) {
                 // The third finds team 2 used up; the fourth forgets and starts again.
                 EXPECT_EQ(LandOwners(s), (std::vector<int>{3, 4, 3}));
             }},
            {"PlayerColourAndAbsentOrNegativePlayers",
             Lands(kLand + "assign_to AT_COLOR 2 0 0 }\n" + kLand + "assign_to AT_PLAYER 1 0 0 }\n" + kLand
                   + "assign_to_player -1 }\n" + kLand + "assign_to_player 6 }\n" + kLand + "assign_to AT_PLAYER -10 0 0 }\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) {
                 // Five blocks give four lands. Colour 2 and player 1 go to those players, in that
                 // order; a 2-player lobby has no player 6 or -1, and of the last three blocks two
                 // give lands nobody owns and one gives none.
                 EXPECT_EQ(LandOwners(s), (std::vector<int>{2, 1, 0, 0}));
             }},
            {"AssignToResetsTheLandId",
             Lands(kLand + "land_id 5 assign_to_player 1 }\n" + kLand + "assign_to_player 2 land_id 5 }\n",
                   "create_object GOLD { place_on_specific_land_id 5 }\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) { EXPECT_EQ(Count(s, 0, "GOLD"), 1); }},
            {"SecondObjectOnAnInvisibleMarker",
             Lands("create_player_lands { terrain_type GRASS land_percent 40 }\n",
                   "#const PLACEHOLDER 1543\ncreate_object PLACEHOLDER { set_place_for_every_player "
                   "max_distance_to_players 0 second_object TOWN_CENTER }\n"),
             Lobby(4),
             [](const PreviewResult &r, const PreviewStats &s) {
                 // The marker named by #const resolves to id 1543. Its second_object TOWN_CENTER
                 // lands once for each of the four players.
                 for (int p = 1; p <= 4; ++p)
                     EXPECT_EQ(Count(s, p, "TOWN_CENTER"), 1) << "player " << p;
                 // The stats name an object without a known name by its id, so the markers still
                 // count, four of them.
                 EXPECT_EQ(s.objectCounts.at("object 1543"), 4) << "markers are counted";
                 // Of all placed objects, only the marker has a kind whose look is hidden.
                 for (const PlacedObject &o : r.objects)
                     EXPECT_EQ(ObjectKinds::Look(ObjectKinds::KindOf(o.object)).shown, o.object != 1543);
             }},
            {"ConstAliasTakesTheKindAndFootprintOfItsId",
             Lands("create_player_lands { terrain_type GRASS land_percent 40 }\n",
                   "#const MY_CENTRE 109\n#const MY_GOLD 66\n"
                   "create_object MY_CENTRE { set_place_for_every_player max_distance_to_players 0 }\n"
                   "create_object MY_GOLD { set_place_for_every_player set_gaia_object_only number_of_objects 3 "
                   "min_distance_to_players 8 max_distance_to_players 12 }\n"),
             Lobby(2),
             [](const PreviewResult &r, const PreviewStats &s) {
                 // MY_CENTRE is 109 and is counted as TOWN_CENTER, so objects are named by the id
                 // their constant resolves to, not by the alias.
                 EXPECT_EQ(Count(s, 1, "TOWN_CENTER"), 1);
                 EXPECT_EQ(Count(s, 2, "TOWN_CENTER"), 1);
                 // Three per player over two players; set_gaia_object_only makes all six gaia's.
                 EXPECT_EQ(Count(s, 0, "GOLD"), 6) << "gold is gaia's";
                 // The first object created is the centre, and it takes that id's footprint of 4.
                 EXPECT_EQ(ObjectKinds::Footprint(r.objects.front().object), 4);
             }},
            {"BlockSharedAfterEndif",
             Lands("create_player_lands { terrain_type GRASS land_percent 60 }\n",
                   "if 2_PLAYER_GAME create_object GOLD\nelse create_object STONE\nendif\n"
                   "{ number_of_objects 5 set_gaia_object_only }\n"),
             Lobby(2),
             [](const PreviewResult &r, const PreviewStats &s) {
                 // The if picks GOLD for a 2-player lobby, and the block after endif belongs to
                 // it: 5 gold and no stone.
                 EXPECT_EQ(s.objectCounts.at("GOLD"), 5);
                 EXPECT_EQ(s.objectCounts.count("STONE"), 0u);
                 // The shared block is read as an attribute block, so its brace is not reported as
                 // ignored.
                 EXPECT_FALSE(Notes(r, 0, "Ignored: '{'"));
             }},
            {"BlockSharedAfterEndRandomAndBlocksInBranches",
             Lands("create_player_lands { terrain_type GRASS land_percent 60 }\n",
                   "start_random percent_chance 100 create_object DEER end_random\n{ number_of_objects 3 }\n"
                   "create_object SHEEP\nif 2_PLAYER_GAME { number_of_objects 4 } else { number_of_objects 9 } endif\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) {
                 // The block after end_random attaches to the DEER the random block chose, giving
                 // 3.
                 EXPECT_EQ(s.objectCounts.at("DEER"), 3);
                 // A block inside the taken if branch attaches to SHEEP, so 4 and not the else
                 // branch's 9.
                 EXPECT_EQ(s.objectCounts.at("SHEEP"), 4);
             }},
            {"WhatIsLeftOutIsListedOncePerWordWithItsLine",
             Lands("create_player_lands { terrain_type GRASS land_percent 60 }\n",
                   "create_object GOLD {\nresource_delta 100\n}\ncreate_object STONE {\nresource_delta 50\n"
                   "make_indestructible\n}\nweather_type 1 1 1 1\n"),
             Lobby(2),
             [](const PreviewResult &r, const PreviewStats &) {
                 EXPECT_TRUE(Notes(r, 8, "'resource_delta'"));
                 EXPECT_TRUE(Notes(r, 12, "'make_indestructible'"));
                 EXPECT_TRUE(Notes(r, 14, "'weather_type'"));
             }},
            {"EveryPlayerLandGetsThePlayersObjectsUnlessFirstLandOnly",
             Lands("create_player_lands { terrain_type GRASS land_percent 20 }\n"
                   "create_player_lands { terrain_type GRASS land_percent 20 }\n"
                       + kLand + "assign_to_player 1 }\n" + kLand + "assign_to_player 0 }\n" + kLand + "}\n",
                   kTownCentres
                       + "create_object SCOUT { set_place_for_every_player generate_for_first_land_only "
                         "max_distance_to_players 3 }\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) {
                 // Two player lands each, and player 1's assigned land; the
                 // neutral player's land and a plain land are nobody's.
                 EXPECT_EQ(Count(s, 1, "TOWN_CENTER"), 3);
                 EXPECT_EQ(Count(s, 2, "TOWN_CENTER"), 2);
                 EXPECT_EQ(Count(s, 0, "TOWN_CENTER"), 0);
                 // generate_for_first_land_only gives one scout per player although player 1 has
                 // three lands and player 2 has two.
                 EXPECT_EQ(Count(s, 1, "SCOUT"), 1);
                 EXPECT_EQ(Count(s, 2, "SCOUT"), 1);
             }},
            {"FirstLandOnlyAlsoLimitsALandId",
             Lands(kLand + "land_id 5 }\n" + kLand + "land_id 5 }\n" + kLand + "land_id 5 }\n",
                   "create_object GOLD { place_on_specific_land_id 5 set_gaia_object_only }\n"
                   "create_object STONE { place_on_specific_land_id 5 set_gaia_object_only "
                   "generate_for_first_land_only }\n"),
             Lobby(2),
             [](const PreviewResult &, const PreviewStats &s) {
                 // Three lands share land_id 5. Gold goes on each, stone only on the first.
                 EXPECT_EQ(Count(s, 0, "GOLD"), 3);
                 EXPECT_EQ(Count(s, 0, "STONE"), 1);
             }},
            {"OwnLandIsThePlayersZoneAcrossHisLands",
             // Player 1's second land lies beside his first; the gold may only
             // stand 16 to 20 tiles from the first origin, which is on the second.
             "<PLAYER_SETUP>\ndirect_placement\n<LAND_GENERATION>\nbase_terrain WATER\n"
             "create_land { terrain_type GRASS land_position 45 50 number_of_tiles 50 assign_to_player 1 }\n"
             "create_land { terrain_type GRASS land_position 55 50 number_of_tiles 600 assign_to_player 1 }\n"
             "create_land { terrain_type GRASS land_position 45 15 number_of_tiles 50 assign_to_player 2 }\n"
             "create_land { terrain_type GRASS land_position 55 15 number_of_tiles 600 }\n"
             "<OBJECTS_GENERATION>\n"
             "create_object GOLD { set_place_for_every_player set_gaia_object_only generate_for_first_land_only "
             "number_of_objects 4 min_distance_to_players 16 max_distance_to_players 20 avoid_other_land_zones 0 }\n",
             Lobby(2),
             [](const PreviewResult &r, const PreviewStats &s) {
                 // Each player's gold stands 16 to 20 tiles from his first origin, and only player
                 // 1's second land lies in reach. So the four golds are player 1's.
                 EXPECT_EQ(Count(s, 0, "GOLD"), 4) << "player 1's gold on his second land";
                 // Index turns a position into a tile index and landOf gives the land drawn there.
                 // Every gold must stand on a land owned by player 1.
                 for (const PlacedObject &o : r.objects)
                     EXPECT_EQ(r.lands[static_cast<std::size_t>(r.landOf[static_cast<std::size_t>(r.Index(o.pos))])].player, 1)
                         << "never on player 2's side: the neutral land there is another zone";
             }},
            {"OverlappingOriginsLeaveTheOverlapOnce",
             Lands("create_land { terrain_type GRASS land_position 50 50 base_size 3 number_of_tiles 0 }\n"
                   "create_land { terrain_type GRASS land_position 53 50 base_size 3 number_of_tiles 0 }\n"
                   "create_land { terrain_type GRASS land_position 20 20 base_size 3 number_of_tiles 300 }\n"
                   "create_land { terrain_type GRASS land_position 22 20 base_size 3 number_of_tiles 300 }\n"),
             Lobby(2),
             [](const PreviewResult &r, const PreviewStats &s) {
                 // Origins 3 tiles apart share 4 x 7 tiles, 2 apart 5 x 7: the
                 // earlier land keeps them in its count and grows nothing back.
                 ASSERT_EQ(s.lands.size(), 4u);
                 // Both origins have base_size 3, so 7 x 7 = 49 tiles each. Being 3 tiles apart,
                 // they share 4 columns x 7 rows = 28 tiles: the first land's count is 49 - 28 =
                 // 21, and the second keeps all 49.
                 EXPECT_EQ(s.lands[0].tiles, 21);
                 EXPECT_EQ(s.lands[1].tiles, 49);
                 long drawn = 0, asked = 0;
                 for (std::int16_t land : r.landOf)
                     drawn += land >= 0;
                 for (const auto &land : s.lands)
                     asked += land.asked;
                 // landOf holds -1 where no land is drawn, hence the >= 0 count. The overlaps are
                 // 4 x 7 = 28 for origins 3 apart and 5 x 7 = 35 for origins 2 apart; each is
                 // counted in two lands' asked figures but drawn once.
                 EXPECT_EQ(drawn, asked - 28 - 35) << "the land drawn is what the lands asked for, less the overlaps";
             }},
            {"CliffsKeepTheirGroundAndTheirLevel",
             "<LAND_GENERATION>\nbase_terrain GRASS\n<ELEVATION_GENERATION>\n"
             "create_elevation 4 { base_terrain GRASS number_of_tiles 6000 number_of_clumps 20 spacing 4 }\n"
             "<CLIFF_GENERATION>\nmin_number_of_cliffs 20\nmax_number_of_cliffs 21\nmin_length_of_cliff 8\n"
             "max_length_of_cliff 10\ncliff_curliness 60\nmin_distance_cliffs 1\n"
             "<TERRAIN_GENERATION>\n"
             "create_terrain WATER { base_terrain GRASS land_percent 30 number_of_clumps 40 }\n"
             "create_terrain FOREST { base_terrain GRASS land_percent 100 number_of_clumps 400 }\n",
             Lobby(2, {}, 168),
             [](const PreviewResult &r, const PreviewStats &) {
                 // Walks every tile and, for each cliff tile, checks its ground and its cliff
                 // neighbours.
                 int cliffs = 0;
                 for (int y = 0; y < r.side; ++y)
                     for (int x = 0; x < r.side; ++x) {
                         const int t = r.Index({x, y});
                         if (!r.cliff[static_cast<std::size_t>(t)])
                             continue;
                         ++cliffs;
                         // Patches of other base terrains leave the ground under
                         // cliffs alone; it is grass again afterwards (beach by water).
                         const int ground = r.terrain[static_cast<std::size_t>(t)];
                         EXPECT_TRUE(ground == 0 || ground == 2) << TerrainTable::Name(ground) << " at " << x << "," << y;
                         for (int dy = -1; dy <= 1; ++dy)
                             for (int dx = -1; dx <= 1; ++dx) {
                                 const TilePos n{x + dx, y + dy};
                                 // The neighbour is bounds-checked before Index is called, so
                                 // cells off the map are never looked up.
                                 if (n.x < 0 || n.y < 0 || n.x >= r.side || n.y >= r.side
                                     || !r.cliff[static_cast<std::size_t>(r.Index(n))])
                                     continue;
                                 // Any two touching cliff tiles must have equal height, so no
                                 // cliff runs across a change of level.
                                 EXPECT_EQ(r.height[static_cast<std::size_t>(r.Index(n))],
                                           r.height[static_cast<std::size_t>(t)])
                                     << "a cliff climbs at " << x << "," << y;
                             }
                     }
                 // More than 100 cliff tiles must exist, so the checks above cannot pass on an
                 // empty set.
                 EXPECT_GT(cliffs, 100);
             }},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const PreviewResult result = MapPreview::Run(c.script, c.lobby);
            // The stats come from the same result the check sees, so the raw objects and the
            // counts describe one preview.
            c.check(result, PreviewStats::Of(result));
        }
    }

}  // namespace
}  // namespace preview
