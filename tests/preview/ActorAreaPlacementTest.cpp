// Actor areas steer where objects go: into the area an object asks for, out
// of the ones it avoids, whether the script drew the area or an object placed
// earlier brought it. Each case counts the tiles that the rules leave open on
// an all-grass map and asks for more objects than fit, so that every open
// tile is taken and no other.
#include "language/LanguageTables.h"
#include "preview/MapGenerator.h"
#include "tests/preview/ConstantIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace preview {
namespace {

    constexpr int kSide = 60;

    struct Square {
        int x, y, id, radius;
        bool Covers(int tx, int ty) const { return std::max(std::abs(tx - x), std::abs(ty - y)) <= radius; }
    };

    // Drawn by the script; the last one is centred off the map and reaches in.
    const std::vector<Square> kDrawn = {{10, 10, 1, 3}, {12, 12, 1, 2}, {13, 10, 3, 1}, {40, 40, 2, 5}, {-2, 30, 1, 4}};

    MapScript GrassWithAreas()
    {
        MapScript m;
        m.landSection = m.objectSection = true;
        m.baseTerrain = Id("GRASS");
        for (const Square &s : kDrawn) {
            ActorAreaSpec area;
            area.x = s.x, area.y = s.y, area.id = s.id, area.radius = s.radius;
            m.actorAreas.push_back(area);
        }
        return m;
    }

    ObjectSpec Sheep(int count)
    {
        ObjectSpec o;
        o.object = Id("SHEEP");
        o.name = "SHEEP";
        o.numberOfObjects = count;
        return o;
    }

    // The tiles of the map that the predicate leaves open.
    std::vector<TilePos> Open(const std::function<bool(int x, int y)> &open)
    {
        std::vector<TilePos> tiles;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (open(x, y))
                    tiles.push_back({x, y});
        return tiles;
    }

    bool InDrawn(int x, int y, const std::function<bool(int id)> &which)
    {
        return std::any_of(kDrawn.begin(), kDrawn.end(), [&](const Square &s) { return which(s.id) && s.Covers(x, y); });
    }

    struct Case {
        const char *name;
        std::function<void(ObjectSpec &)> rules;
        std::function<bool(int x, int y)> open;
    };

    TEST(ActorAreaPlacement, ObjectsTakeExactlyTheTilesTheirAreaRulesLeaveOpen)
    {
        const Case cases[] = {
            {"into area 1, the square off the map included", [](ObjectSpec &o) { o.actorAreaToPlaceIn = 1; },
             [](int x, int y) { return InDrawn(x, y, [](int id) { return id == 1; }); }},
            {"out of area 2 only", [](ObjectSpec &o) { o.avoidActorAreas = {2}; },
             [](int x, int y) { return !InDrawn(x, y, [](int id) { return id == 2; }); }},
            {"out of areas 2 and 3", [](ObjectSpec &o) { o.avoidActorAreas = {3, 2}; },
             [](int x, int y) { return !InDrawn(x, y, [](int id) { return id == 2 || id == 3; }); }},
            {"out of every area", [](ObjectSpec &o) { o.avoidAllActorAreas = true; },
             [](int x, int y) { return !InDrawn(x, y, [](int) { return true; }); }},
            {"into area 1 and out of every other: two squares of id 1 overlapping do not avoid each other",
             [](ObjectSpec &o) {
                 o.actorAreaToPlaceIn = 1;
                 o.avoidAllActorAreas = true;
             },
             [](int x, int y) {
                 return InDrawn(x, y, [](int id) { return id == 1; }) && !InDrawn(x, y, [](int id) { return id != 1; });
             }},
            {"into area 1 and out of 1 and 3: the wanted id is never avoided",
             [](ObjectSpec &o) {
                 o.actorAreaToPlaceIn = 1;
                 o.avoidActorAreas = {1, 3};
             },
             [](int x, int y) {
                 return InDrawn(x, y, [](int id) { return id == 1; }) && !InDrawn(x, y, [](int id) { return id == 3; });
             }},
            {"into an area nobody drew", [](ObjectSpec &o) { o.actorAreaToPlaceIn = 9; }, [](int, int) { return false; }},
        };
        for (const Case &c : cases) {
            MapScript m = GrassWithAreas();
            m.objects.push_back(Sheep(kSide * kSide));
            c.rules(m.objects.back());
            PreviewSettings lobby;
            lobby.side = kSide;
            lobby.players = 2;
            const PreviewResult r = MapGenerator::Generate(m, lobby);
            std::vector<TilePos> placed;
            for (const PlacedObject &o : r.objects)
                placed.push_back(o.pos);
            std::vector<TilePos> expected = Open(c.open);
            auto byTile = [](TilePos a, TilePos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
            std::sort(placed.begin(), placed.end(), byTile);
            std::sort(expected.begin(), expected.end(), byTile);
            EXPECT_TRUE(placed == expected) << c.name << ": " << placed.size() << " placed, " << expected.size() << " open";
        }
    }

    // An object's own actor area counts for the commands after it, and for
    // the rest of its own command.
    TEST(ActorAreaPlacement, AreasOfPlacedObjectsSteerLaterObjects)
    {
        MapScript m = GrassWithAreas();
        ObjectSpec centre = Sheep(1);
        centre.closest = ClosestTo::MapCenter;
        centre.actorArea = 7;
        centre.actorAreaRadius = 2;
        m.objects.push_back(centre);
        ObjectSpec around = Sheep(kSide * kSide);
        around.actorAreaToPlaceIn = 7;
        m.objects.push_back(around);
        ObjectSpec away = Sheep(kSide * kSide);
        away.actorArea = 8;
        away.actorAreaRadius = 1;
        away.avoidActorAreas = {8};
        m.objects.push_back(away);
        PreviewSettings lobby;
        lobby.side = kSide;
        lobby.players = 2;
        const PreviewResult r = MapGenerator::Generate(m, lobby);
        std::vector<std::vector<TilePos>> byCommand(3);
        for (const PlacedObject &o : r.objects)
            byCommand[static_cast<std::size_t>(o.command)].push_back(o.pos);
        ASSERT_EQ(byCommand[0].size(), 1u);
        const TilePos c = byCommand[0][0];
        EXPECT_EQ(byCommand[1].size(), 24u) << "the 5 x 5 square around the first sheep, less its own tile";
        for (TilePos p : byCommand[1])
            EXPECT_LE(std::max(std::abs(p.x - c.x), std::abs(p.y - c.y)), 2);
        // Each sheep of the last command keeps the next ones off its 3 x 3 square.
        const std::vector<TilePos> &spread = byCommand[2];
        EXPECT_GT(spread.size(), 300u);
        for (std::size_t i = 0; i < spread.size(); ++i)
            for (std::size_t j = i + 1; j < spread.size(); ++j)
                ASSERT_GE(std::max(std::abs(spread[i].x - spread[j].x), std::abs(spread[i].y - spread[j].y)), 2)
                    << i << " and " << j;
    }

}  // namespace
}  // namespace preview
