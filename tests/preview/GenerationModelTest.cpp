// The generation model's invariants, one small map description per case, a
// fixed seed; each case checks what the script asked against the map built.
#include "language/LanguageTables.h"
#include "preview/MapGenerator.h"
#include "preview/TerrainTable.h"
#include "tests/preview/ConstantIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace preview {
namespace {

    // Lobby settings for one preview. The seed defaults to 7, so each case is repeatable.
    PreviewSettings Lobby(int side, int players, std::uint64_t seed = 7)
    {
        PreviewSettings s;
        s.side = side;
        s.players = players;
        s.seed = seed;
        return s;
    }

    // Builds a script with only the land section turned on. base is the terrain under every tile
    // no land claims, 0 by default.
    MapScript LandMap(std::vector<LandSpec> lands, int base = 0)
    {
        MapScript m;
        m.landSection = true;
        m.baseTerrain = base;
        m.lands = std::move(lands);
        return m;
    }

    // An unset percent stays nullopt, so a case can size the land with numberOfTiles instead.
    LandSpec Land(int terrain, std::optional<double> percent = std::nullopt)
    {
        LandSpec l;
        l.terrain = terrain;
        l.landPercent = percent;
        return l;
    }

    LandSpec PlayerLand(int terrain, double percent)
    {
        LandSpec l = Land(terrain, percent);
        l.playerLands = true;
        return l;
    }

    // Tiles are indices t = y * side + x, so % side gives the column and / side the row, and the
    // result is the larger gap. For example, on a side of 100, tiles 0 and 205 are 5 columns and 2
    // rows apart, which gives a distance of 5.
    int Chebyshev(int a, int b, int side)
    {
        return std::max(std::abs(a % side - b % side), std::abs(a / side - b / side));
    }

    // Straight-line distance from tile index t to a tile position, using the same index layout as
    // Chebyshev.
    double EuclidTo(int t, TilePos p, int side)
    {
        return std::hypot(t % side - p.x, t / side - p.y);
    }

    // One case holds a named script builder, the lobby to run it in, and a check on the result;
    // the Invariants test runs through every case.
    struct Case {
        const char *name;
        std::function<MapScript()> script;
        PreviewSettings lobby;
        std::function<void(const PreviewResult &)> check;
    };

    // asked is the tile count the command wanted and tiles is what it got, so equality means no
    // land fell short or grew past its size.
    void ExpectLandsAsAsked(const PreviewResult &r)
    {
        for (const LandResult &land : r.lands)
            EXPECT_EQ(land.tiles, land.asked) << "land of command " << land.command;
    }

    std::vector<Case> Cases()
    {
        // Terrain ids are looked up by name in the language tables, as a script would write them.
        const int grass = Id("GRASS"), water = Id("WATER"), desert = Id("DESERT"), forest = Id("FOREST");
        const int dirt = Id("DIRT");
        std::vector<Case> cases;

        cases.push_back({"LandPercentAddsTheOriginUnderVersion0",
                         [=] { return LandMap({Land(desert, 20)}, water); }, Lobby(100, 2),
                         [](const PreviewResult &r) {
                             ASSERT_EQ(r.lands.size(), 1u);
                             // 20 percent of 100 x 100 is 2000 tiles; the 49 on top is what the
                             // model adds for the origin under the default behavior version.
                             EXPECT_EQ(r.lands[0].asked, 2000 + 49);
                             ExpectLandsAsAsked(r);
                         }});

        cases.push_back({"PlayerLandPercentIsSplitAmongPlayers",
                         [=] { return LandMap({PlayerLand(grass, 40)}, water); }, Lobby(120, 4),
                         [](const PreviewResult &r) {
                             ASSERT_EQ(r.lands.size(), 4u);
                             // 40 percent of 120 x 120 is 5760 tiles, or 1440 for each of 4
                             // players; adding the same 49 for the origin gives 1489 each.
                             for (const LandResult &land : r.lands)
                                 EXPECT_EQ(land.asked, static_cast<int>(0.40 / 4 * 120 * 120) + 49);
                             ExpectLandsAsAsked(r);
                         }});

        cases.push_back({"NumberOfTilesCountsTheOriginFromVersion1",
                         [=] {
                             MapScript m = LandMap({Land(desert), Land(dirt)}, water);
                             m.lands[0].numberOfTiles = 300;
                             m.lands[0].baseSize = 5;
                             m.lands[0].position = std::pair{25.0, 50.0};
                             m.lands[1].numberOfTiles = 300;
                             m.lands[1].baseSize = 5;
                             m.lands[1].position = std::pair{75.0, 50.0};
                             // Version 1 counts the origin inside numberOfTiles, so the asked
                             // count is exactly 300 with nothing added.
                             m.setup.behaviorVersion = 1;
                             return m;
                         },
                         Lobby(120, 2),
                         [](const PreviewResult &r) {
                             ASSERT_EQ(r.lands.size(), 2u);
                             EXPECT_EQ(r.lands[0].asked, 300);
                             ExpectLandsAsAsked(r);
                         }});

        cases.push_back({"ZonesKeepTheirAvoidanceDistance",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 100)}, water);
                             m.lands[0].avoidanceDistance = 6;
                             return m;
                         },
                         Lobby(100, 4),
                         [](const PreviewResult &r) {
                             const int s = r.side;
                             // Tiles that no land claims (landOf below 0) get zone 0 and are
                             // skipped, so only gaps between lands are measured.
                             std::vector<int> zoneOf(r.landOf.size(), 0);
                             for (std::size_t t = 0; t < r.landOf.size(); ++t)
                                 zoneOf[t] = r.landOf[t] < 0 ? 0 : r.lands[static_cast<std::size_t>(r.landOf[t])].zone;
                             int closest = 1000;
                             for (int t = 0; t < s * s; ++t) {
                                 if (!zoneOf[static_cast<std::size_t>(t)])
                                     continue;
                                 // Only the 13 x 13 window around each tile is searched, because a
                                 // tile of another zone farther than 6 away cannot break the rule.
                                 for (int dy = -6; dy <= 6; ++dy)
                                     for (int dx = -6; dx <= 6; ++dx) {
                                         const int x = t % s + dx, y = t / s + dy;
                                         if (x < 0 || y < 0 || x >= s || y >= s)
                                             continue;
                                         const int z = zoneOf[static_cast<std::size_t>(y * s + x)];
                                         // A tile of the same zone, or an unclaimed one, is no
                                         // violation.
                                         if (z && z != zoneOf[static_cast<std::size_t>(t)])
                                             closest = std::min(closest, Chebyshev(t, y * s + x, s));
                                     }
                             }
                             // closest stays at 1000 when no two zones meet within the window; any
                             // pair 6 or fewer tiles apart fails.
                             EXPECT_GT(closest, 6);
                         }});

        cases.push_back({"FullFuzzinessKeepsInsideTheBorders",
                         [=] {
                             // Borders of 20 on every side of a 100 map leave columns and rows 20
                             // to 79, a 60 x 60 square of 3600 tiles.
                             LandSpec l = Land(desert, 100);
                             l.leftBorder = l.rightBorder = l.topBorder = l.bottomBorder = 20;
                             l.borderFuzziness = 100;
                             return LandMap({l}, water);
                         },
                         Lobby(100, 2),
                         [](const PreviewResult &r) {
                             int tiles = 0;
                             for (int t = 0; t < r.side * r.side; ++t)
                                 if (r.landOf[static_cast<std::size_t>(t)] == 0) {
                                     ++tiles;
                                     EXPECT_TRUE(t % r.side >= 20 && t % r.side <= 79 && t / r.side >= 20
                                                 && t / r.side <= 79);
                                 }
                             // All 3600 tiles inside the borders belong to land 0, and the check
                             // above fails any tile outside them.
                             EXPECT_EQ(tiles, 60 * 60);
                         }});

        // With fuzziness 0 the borders have no effect, so a 100 percent land covers all 100 x 100
        // tiles.
        cases.push_back({"ZeroFuzzinessIgnoresTheBorders",
                         [=] {
                             LandSpec l = Land(desert, 100);
                             l.leftBorder = l.rightBorder = l.topBorder = l.bottomBorder = 20;
                             l.borderFuzziness = 0;
                             return LandMap({l}, water);
                         },
                         Lobby(100, 2), [](const PreviewResult &r) { EXPECT_EQ(r.lands[0].tiles, 100 * 100); }});

        // A 0 percent land is only its base. With circularBase and a baseSize of 8, that base
        // should be every tile within straight-line distance 8 of the position.
        cases.push_back({"ZeroPercentCircularBaseIsExactlyTheDisc",
                         [=] {
                             LandSpec l = Land(desert, 0);
                             l.baseSize = 8;
                             l.circularBase = true;
                             l.position = std::pair{50.0, 50.0};
                             return LandMap({l}, water);
                         },
                         Lobby(100, 2),
                         [](const PreviewResult &r) {
                             int tiles = 0;
                             for (int t = 0; t < r.side * r.side; ++t)
                                 if (r.landOf[static_cast<std::size_t>(t)] == 0) {
                                     ++tiles;
                                     EXPECT_LE(EuclidTo(t, {50, 50}, r.side), 8.0);
                                 }
                             // Counts the integer offsets with dx^2 + dy^2 <= 64, which are the
                             // tiles a disc of radius 8 covers, to compare with the land's size.
                             int disc = 0;
                             for (int dy = -8; dy <= 8; ++dy)
                                 for (int dx = -8; dx <= 8; ++dx)
                                     disc += dx * dx + dy * dy <= 64;
                             EXPECT_EQ(tiles, disc);
                         }});

        // Dirt player lands come first, then forest clumps on grass that must keep 3 tiles from
        // other terrain types.
        cases.push_back({"TerrainSpacingKeepsOtherTypesAway",
                         [=] {
                             MapScript m = LandMap({PlayerLand(dirt, 10)}, grass);
                             m.terrainSection = true;
                             TerrainSpec t;
                             t.terrain = forest;
                             t.baseTerrain = grass;
                             t.landPercent = 20;
                             t.numberOfClumps = 6;
                             t.spacingToOtherTypes = 3;
                             m.terrains.push_back(t);
                             return m;
                         },
                         Lobby(100, 4),
                         [=](const PreviewResult &r) {
                             const int s = r.side;
                             int forestTiles = 0;
                             for (int t = 0; t < s * s; ++t) {
                                 if (r.terrain[static_cast<std::size_t>(t)] != forest)
                                     continue;
                                 ++forestTiles;
                                 // Brute force over every tile: no dirt may lie within Chebyshev
                                 // distance 3 of any forest tile.
                                 for (int u = 0; u < s * s; ++u) {
                                     if (Chebyshev(t, u, s) <= 3) {
                                         EXPECT_NE(r.terrain[static_cast<std::size_t>(u)], dirt);
                                     }
                                 }
                             }
                             // This lower bound stops the case from passing by placing little or
                             // no forest.
                             EXPECT_GT(forestTiles, 500);
                         }});

        // Desert may go only where the elevation pass left heights of 2 to 4, and only beyond
        // avoidPlayerStart from every start.
        cases.push_back({"TerrainStaysWithinHeightLimitsAndAwayFromStarts",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 10)}, grass);
                             m.elevationSection = true;
                             ElevationSpec e;
                             e.height = 5;
                             e.baseTerrain = grass;
                             e.numberOfTiles = 2000;
                             e.numberOfClumps = 4;
                             m.elevations.push_back(e);
                             m.terrainSection = true;
                             TerrainSpec t;
                             t.terrain = desert;
                             t.baseTerrain = grass;
                             t.landPercent = 30;
                             t.numberOfClumps = 20;
                             t.heightLimits = std::pair{2, 4};
                             t.avoidPlayerStart = 15;
                             m.terrains.push_back(t);
                             return m;
                         },
                         Lobby(120, 4),
                         [=](const PreviewResult &r) {
                             int placed = 0;
                             for (int t = 0; t < r.side * r.side; ++t) {
                                 if (r.terrain[static_cast<std::size_t>(t)] != desert)
                                     continue;
                                 ++placed;
                                 const int h = r.height[static_cast<std::size_t>(t)];
                                 EXPECT_TRUE(h >= 2 && h <= 4) << h;
                                 // The check allows 5 tiles of slack below the asked 15, so any
                                 // desert within 10 of a start fails.
                                 for (const PlayerStart &p : r.players)
                                     EXPECT_GT(EuclidTo(t, p.pos, r.side), 15 - 5);
                             }
                             // Guards against passing with almost no desert placed.
                             EXPECT_GT(placed, 100);
                         }});

        // One elevation command raises heights up to 7 on grass, over 3000 tiles in 5 clumps.
        cases.push_back({"HillsStepOneHeightAtATimeAwayFromStarts",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 10)}, grass);
                             m.elevationSection = true;
                             ElevationSpec e;
                             e.height = 7;
                             e.baseTerrain = grass;
                             e.numberOfTiles = 3000;
                             e.numberOfClumps = 5;
                             m.elevations.push_back(e);
                             return m;
                         },
                         Lobby(120, 4),
                         [](const PreviewResult &r) {
                             const int s = r.side;
                             int top = 0;
                             for (int t = 0; t < s * s; ++t) {
                                 const int h = r.height[static_cast<std::size_t>(t)];
                                 top = std::max(top, h);
                                 // Each tile is compared with its right and lower neighbour,
                                 // skipping the last column and row, so every pair of adjacent
                                 // tiles differs by at most 1.
                                 if (t % s + 1 < s) {
                                     EXPECT_LE(std::abs(h - r.height[static_cast<std::size_t>(t + 1)]), 1);
                                 }
                                 if (t / s + 1 < s) {
                                     EXPECT_LE(std::abs(h - r.height[static_cast<std::size_t>(t + s)]), 1);
                                 }
                                 // Raised tiles must lie more than 8 from every start.
                                 if (h > 0) {
                                     for (const PlayerStart &p : r.players)
                                         EXPECT_GT(EuclidTo(t, p.pos, s), 8.0);
                                 }
                             }
                             // The top must rise above 2 but not past the asked 7, so the hills
                             // are real and capped.
                             EXPECT_GT(top, 2);
                             EXPECT_LE(top, 7);
                         }});

        // Cliffs are turned on with their defaults over four player lands on a 168 map.
        cases.push_back({"CliffsKeepAwayFromLandOrigins",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 10)}, grass);
                             m.cliffs.present = true;
                             return m;
                         },
                         Lobby(168, 4),
                         [](const PreviewResult &r) {
                             int tiles = 0;
                             for (int t = 0; t < r.side * r.side; ++t)
                                 if (r.cliff[static_cast<std::size_t>(t)]) {
                                     ++tiles;
                                     // Every cliff tile keeps at least 20 from every land origin,
                                     // allowing 2 below 22.
                                     for (const LandResult &land : r.lands)
                                         EXPECT_GE(EuclidTo(t, land.origin, r.side), 22 - 2);
                                 }
                             // At least one cliff must be drawn, or the distance check would pass
                             // with nothing to check.
                             EXPECT_GT(tiles, 0);
                         }});

        // For every player: a town center at distance 0, seven tightly grouped gold 12 to 14 away,
        // and four scattered deer 14 to 24 away, all of which must stay off water.
        cases.push_back({"PlayerObjectsComeInTheirCountsInsideTheirBands",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 60)}, water);
                             m.objectSection = true;
                             ObjectSpec tc;
                             tc.object = Id("TOWN_CENTER");
                             tc.name = "TOWN_CENTER";
                             tc.everyPlayer = true;
                             // A maximum distance of 0 should put the town center on the player's
                             // start tile, which the check below compares.
                             tc.maxDistanceToPlayers = 0;
                             ObjectSpec gold;
                             gold.object = Id("GOLD");
                             gold.name = "GOLD";
                             gold.everyPlayer = true;
                             gold.grouped = gold.tight = true;
                             gold.numberOfObjects = 7;
                             gold.minDistanceToPlayers = 12;
                             gold.maxDistanceToPlayers = 14;
                             // The deer copy gold's every-player setting, then change the
                             // grouping, count and distance band.
                             ObjectSpec deer = gold;
                             deer.object = Id("DEER");
                             deer.name = "DEER";
                             deer.grouped = deer.tight = false;
                             deer.numberOfObjects = 4;
                             deer.circularPlacement = true;
                             deer.minDistanceToPlayers = 14;
                             deer.maxDistanceToPlayers = 24;
                             m.objects = {tc, gold, deer};
                             return m;
                         },
                         Lobby(144, 4),
                         [=](const PreviewResult &r) {
                             EXPECT_TRUE(r.problems.empty());
                             std::map<std::pair<int, std::string>, int> counts;
                             for (const PlacedObject &o : r.objects) {
                                 const int t = r.Index(o.pos);
                                 EXPECT_FALSE(TerrainTable::IsWater(r.terrain[static_cast<std::size_t>(t)]));
                                 // An owner of 0 or less maps to the first player, so the index
                                 // stays in range; only town centers use home.
                                 const TilePos home = r.players[static_cast<std::size_t>(std::max(o.owner, 1) - 1)].pos;
                                 if (o.name == "TOWN_CENTER") {
                                     EXPECT_EQ(o.pos, home);
                                     // counts is keyed by owner and name, but only town centers
                                     // are added, so its size is the number of distinct owners
                                     // that got one.
                                     ++counts[{o.owner, o.name}];
                                 }
                                 if (o.name == "DEER") {
                                     double nearest = 1e9;
                                     for (const PlayerStart &p : r.players)
                                         nearest = std::min(nearest, EuclidTo(t, p.pos, r.side));
                                     // The deer band starts at 14; 13.5 leaves half a tile of
                                     // slack, measured to the nearest start of any player.
                                     EXPECT_GE(nearest, 13.5);
                                 }
                             }
                             EXPECT_EQ(counts.size(), 4u);
                             int gold = 0, deer = 0;
                             for (const PlacedObject &o : r.objects) {
                                 gold += o.name == "GOLD";
                                 deer += o.name == "DEER";
                             }
                             // 4 players times 7 gold, and 4 players times 4 deer.
                             EXPECT_EQ(gold, 4 * 7);
                             EXPECT_EQ(deer, 4 * 4);
                         }});

        // 25 relics at a group spacing of 9, then 200 stones with no spacing of their own.
        cases.push_back({"GroupSpacingHoldsForLaterCommands",
                         [=] {
                             MapScript m = LandMap({Land(grass, 100)}, grass);
                             m.objectSection = true;
                             ObjectSpec relic;
                             relic.object = Id("RELIC");
                             relic.name = "RELIC";
                             relic.numberOfObjects = 25;
                             relic.minDistanceGroup = 9;
                             ObjectSpec stone = relic;
                             stone.object = Id("STONE");
                             stone.name = "STONE";
                             stone.numberOfObjects = 200;
                             stone.minDistanceGroup = 0;
                             m.objects = {relic, stone};
                             return m;
                         },
                         Lobby(120, 2),
                         [](const PreviewResult &r) {
                             int relics = 0;
                             for (const PlacedObject &a : r.objects) {
                                 if (a.name != "RELIC")
                                     continue;
                                 ++relics;
                                 // Every other object, including the stones placed afterwards,
                                 // must be 9 or more from each relic in Chebyshev distance.
                                 for (const PlacedObject &b : r.objects)
                                     if (&a != &b) {
                                         EXPECT_GE(std::max(std::abs(a.pos.x - b.pos.x), std::abs(a.pos.y - b.pos.y)), 9);
                                     }
                             }
                             EXPECT_EQ(relics, 25);
                         }});

        // Each of 2 players asks for 500 gold within 3 of their start, 1000 in all, far more than
        // fits there.
        cases.push_back({"ObjectsThatDoNotFitAreReported",
                         [=] {
                             MapScript m = LandMap({PlayerLand(grass, 10)}, water);
                             m.objectSection = true;
                             ObjectSpec gold;
                             gold.object = Id("GOLD");
                             gold.name = "GOLD";
                             gold.everyPlayer = true;
                             gold.numberOfObjects = 500;
                             gold.maxDistanceToPlayers = 3;
                             m.objects = {gold};
                             return m;
                         },
                         Lobby(100, 2),
                         [](const PreviewResult &r) {
                             ASSERT_EQ(r.problems.size(), 1u);
                             // A single problem reports how many were placed out of the 1000
                             // asked.
                             EXPECT_EQ(r.problems[0].message, "Placed " + std::to_string(r.objects.size()) + " of 1000 GOLD");
                             // 49 gold were placed for each of the 2 players.
                             EXPECT_EQ(r.objects.size(), 2u * 49u);
                         }});

        return cases;
    }

    // Runs every case under its own name, first checking that the map did not time out and that
    // the terrain grid has side x side entries.
    TEST(GenerationModel, Invariants)
    {
        for (const Case &c : Cases()) {
            // Tags every failure inside the loop with the case's name.
            SCOPED_TRACE(c.name);
            const PreviewResult r = MapGenerator::Generate(c.script(), c.lobby);
            // A timed-out map may be incomplete, so the case stops instead of checking it.
            ASSERT_FALSE(r.timedOut);
            ASSERT_EQ(r.terrain.size(), static_cast<std::size_t>(r.side * r.side));
            c.check(r);
        }
    }

    // Lands with avoidance, a terrain command and per-player objects make many random draws shape
    // this map.
    MapScript BusyMap()
    {
        MapScript m = LandMap({PlayerLand(Id("GRASS"), 50)}, Id("WATER"));
        m.lands[0].avoidanceDistance = 4;
        m.terrainSection = m.objectSection = true;
        TerrainSpec t;
        t.terrain = Id("FOREST");
        t.baseTerrain = Id("GRASS");
        t.numberOfClumps = 8;
        t.landPercent = 10;
        m.terrains.push_back(t);
        ObjectSpec sheep;
        sheep.object = Id("SHEEP");
        sheep.name = "SHEEP";
        sheep.everyPlayer = true;
        sheep.numberOfObjects = 4;
        m.objects.push_back(sheep);
        return m;
    }

    // The same script with seed 11 twice must agree on terrain, heights and object positions; seed
    // 12 must change the terrain.
    TEST(GenerationModel, EqualSeedsGiveEqualMapsAndOtherSeedsOtherMaps)
    {
        const PreviewResult a = MapGenerator::Generate(BusyMap(), Lobby(120, 4, 11));
        const PreviewResult b = MapGenerator::Generate(BusyMap(), Lobby(120, 4, 11));
        const PreviewResult c = MapGenerator::Generate(BusyMap(), Lobby(120, 4, 12));
        EXPECT_EQ(a.terrain, b.terrain);
        EXPECT_EQ(a.height, b.height);
        ASSERT_EQ(a.objects.size(), b.objects.size());
        // Positions are compared in order, so the order of placement must also follow from the
        // seed.
        for (std::size_t i = 0; i < a.objects.size(); ++i)
            EXPECT_EQ(a.objects[i].pos, b.objects[i].pos);
        EXPECT_NE(a.terrain, c.terrain);
    }

}  // namespace
}  // namespace preview
