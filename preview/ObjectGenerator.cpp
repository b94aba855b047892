/*
 * Places the script's object commands one after another, each through its own Placer over an
 * ObjectWorld that all of them share. The world holds distance maps to unwalkable, dry, forest and
 * cliff tiles, taken before any object exists. It also holds the walkable regions, and the spacing
 * zones and actor areas that earlier commands leave for later ones. A Placer works out its count
 * and target lands. For each target it takes a shuffled, optionally ranked list of allowed centres
 * and uses them in turn until every group or object fits, marking tiles occupied in the context.
 */
#include "preview/ObjectGenerator.h"

#include "preview/ActorAreaIndex.h"
#include "preview/ModelConstants.h"
#include "preview/ObjectKinds.h"
#include "preview/TerrainTable.h"
#include "preview/TileDistances.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <unordered_set>

namespace preview {
namespace {

    // What the whole objects pass shares: distances to terrain kinds, walkable
    // regions, the lasting spacing zones and the actor areas.
    struct ObjectWorld {
        // The distance maps are built once, with cap kCap, from terrain and cliffs alone, so
        // objects placed later never change them.
        explicit ObjectWorld(GenerationContext &ctx)
            : unwalkable(
                ctx, [&](int t) { return !TerrainTable::IsWalkable(ctx.map.terrain[static_cast<std::size_t>(t)]); }, kCap)
            , dry(
                  ctx, [&](int t) { return !TerrainTable::IsWater(ctx.map.terrain[static_cast<std::size_t>(t)]); }, kCap)
            , forest(
                  ctx, [&](int t) { return TerrainTable::IsForest(ctx.map.terrain[static_cast<std::size_t>(t)]); }, kCap)
            , cliff(
                  ctx, [&](int t) { return ctx.map.cliff[static_cast<std::size_t>(t)] != 0; }, kCap)
            , region(static_cast<std::size_t>(ctx.Tiles()), -1)
            , spacing(static_cast<std::size_t>(ctx.Tiles()), 0)
            , actorAreas(ctx.side)
        {
            // Numbers the walkable regions 0, 1, 2 and so on in scan order by 4-neighbour flood
            // fill. A distance of 0 to an unwalkable tile is read as the tile being unwalkable
            // itself, and such tiles keep region -1.
            int next = 0;
            for (int start = 0; start < ctx.Tiles(); ++start) {
                if (region[static_cast<std::size_t>(start)] >= 0 || unwalkable.At(start) == 0)
                    continue;
                std::deque<int> open{start};
                region[static_cast<std::size_t>(start)] = next;
                while (!open.empty()) {
                    const int t = open.front();
                    open.pop_front();
                    const int x = t % ctx.side, y = t / ctx.side;
                    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto &s : kSteps) {
                        if (!ctx.Inside(x + s[0], y + s[1]))
                            continue;
                        const int n = ctx.Index(x + s[0], y + s[1]);
                        if (region[static_cast<std::size_t>(n)] < 0 && unwalkable.At(n) > 0) {
                            region[static_cast<std::size_t>(n)] = next;
                            open.push_back(n);
                        }
                    }
                }
                ++next;
            }
        }

        // Script distances above the cap are cut to it, or to just below it, in CentreAllowed, so
        // larger values act as the cap.
        static constexpr int kCap = 64;
        TileDistances unwalkable, dry, forest, cliff;
        std::vector<int> region;
        std::vector<std::uint8_t> spacing;  // min_distance_group_placement zones of earlier objects
        ActorAreaIndex actorAreas;
    };

    // Holds the state of one command: its temporary spacing, group count, ground and current
    // object. ObjectGenerator::Run builds one per command and runs it once.
    class Placer {
    public:
        Placer(GenerationContext &ctx, const MapScript &script, ObjectWorld &world, int command)
            : ctx_(ctx)
            , script_(script)
            , world_(world)
            , spec_(script.objects[static_cast<std::size_t>(command)])
            , command_(command)
            , temp_(static_cast<std::size_t>(ctx.Tiles()), 0)
        {
        }

        void Run()
        {
            ctx_.budget.At("objects", spec_.source);
            // Count also sets groups_, which PlaceFor reads for grouped commands.
            const int perTarget = Count();
            // Negative distances mean unset, so the clash is reported only when both are given.
            if (spec_.minDistanceToPlayers >= 0 && spec_.maxDistanceToPlayers >= 0
                && spec_.minDistanceToPlayers > spec_.maxDistanceToPlayers) {
                ctx_.Problem(rms::Severity::Warning, spec_.source,
                             "min_distance_to_players is above max_distance_to_players: nothing placed");
                return;
            }
            int asked = 0, placed = 0;
            // Each target is asked for the same count, and the shortfalls add up into one warning
            // for the command.
            for (const std::optional<int> &target : Targets()) {
                asked += perTarget;
                placed += PlaceFor(target, perTarget);
            }
            if (placed < asked)
                ctx_.Problem(rms::Severity::Warning, spec_.source,
                             "Placed " + std::to_string(placed) + " of " + std::to_string(asked) + " " + spec_.name);
        }

    private:
        // A group count on its own makes the command grouped.
        bool Grouped() const { return spec_.grouped || spec_.numberOfGroups.has_value(); }

        // Objects per target land: groups x objects, or objects, after scaling.
        int Count()
        {
            // Scaling by players uses the clamped player count, and scaling by map size uses the
            // context's area ratio.
            const double ratio = spec_.scaling == Scaling::ByMapSize   ? ctx_.AreaRatio()
                                 : spec_.scaling == Scaling::ByPlayers ? ctx_.settings.players
                                                                       : 1.0;
            // Unscaled counts may be 0, while scaled ones are floored but kept at least 1. For
            // example, 5 scaled by players with 3 players gives 15, while 2 at ratio 0.4 floors
            // 0.8 to 0 and is raised to 1.
            auto scaled = [&](int n) {
                if (spec_.scaling == Scaling::None)
                    return std::clamp(n, 0, guess::kMaxCount);
                return std::clamp(static_cast<int>(std::floor(n * ratio)), 1, guess::kMaxCount);
            };
            int objects = std::clamp(spec_.numberOfObjects, 0, guess::kMaxCount);
            // Villagers are multiplied before scaling: 2 in the current edition become 6.
            if (ObjectKinds::KindOf(spec_.object) == ObjectKind::Villager && ctx_.settings.edition == rms::Edition::Current)
                objects *= guess::kVillagersPerPlacement;
            if (!Grouped())
                return scaled(objects);
            // With groups, only the group count is scaled; the total is groups times objects, e.g.
            // 3 groups of 4 give 12, capped at kMaxCount.
            groups_ = scaled(spec_.numberOfGroups.value_or(1));
            return std::min(groups_ * objects, guess::kMaxCount);
        }

        // Indexes into the map's lands, or nothing for one map-wide placement.
        std::vector<std::optional<int>> Targets() const
        {
            std::vector<std::optional<int>> targets;
            const auto &lands = ctx_.map.lands;
            // One target per land a player owns, in lands order; neutral lands are skipped, and
            // firstLandOnly keeps only each player's first land.
            if (spec_.everyPlayer) {
                std::vector<int> seen;
                for (std::size_t i = 0; i < lands.size(); ++i) {
                    const int player = lands[i].player;
                    if (!player)
                        continue;
                    if (spec_.firstLandOnly && std::find(seen.begin(), seen.end(), player) != seen.end())
                        continue;
                    seen.push_back(player);
                    targets.emplace_back(static_cast<int>(i));
                }
            } else if (spec_.landId) {
                // Lands match through the land id of the script command that made them.
                for (std::size_t i = 0; i < lands.size(); ++i)
                    if (script_.lands[static_cast<std::size_t>(lands[i].command)].landId == spec_.landId) {
                        targets.emplace_back(static_cast<int>(i));
                        if (spec_.firstLandOnly)
                            break;
                    }
            } else {
                // An empty target means one map-wide placement, measured from no land.
                targets.emplace_back();
            }
            return targets;
        }

        int Distance(TilePos a, TilePos b) const
        {
            // Square (Chebyshev) distance by default, rounded Euclidean with circular placement:
            // an offset of (3,4) is 4 or 5.
            const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
            if (spec_.circularPlacement)
                return static_cast<int>(std::lround(std::sqrt(double(dx) * dx + double(dy) * dy)));
            return std::max(dx, dy);
        }

        bool GroundAllows(int t) const
        {
            const int terrain = ctx_.map.terrain[static_cast<std::size_t>(t)];
            // The exact terrain is required even when terrain restrictions are ignored.
            if (spec_.terrainToPlaceOn && terrain != *spec_.terrainToPlaceOn)
                return false;
            if (spec_.ignoreTerrainRestrictions)
                return true;
            switch (ground_) {
            case Ground::Land:
                // Land objects need a walkable tile, read as a nonzero distance to unwalkable
                // ground.
                return world_.unwalkable.At(t) > 0;
            case Ground::Water:
                return TerrainTable::IsWater(terrain);
            case Ground::Any:
                return true;
            }
            return false;
        }

        // May an object of this command stand on the tile?
        bool Free(int t) const
        {
            const auto ti = static_cast<std::size_t>(t);
            // Occupied and cliff tiles block every object, whatever its terrain rules.
            return !ctx_.occupied[ti] && !ctx_.map.cliff[ti] && GroundAllows(t);
        }

        bool InActorAreas(TilePos p) const
        {
            // The named area never counts as avoided, even when all areas are avoided; without a
            // named area, only avoidance applies.
            bool inWanted = false, inAvoided = false;
            world_.actorAreas.ForAreasAt(ctx_, p, [&](const ActorAreaIndex::Area &a) {
                // Each area handed over is tested with Covers before it counts.
                if (!a.Covers(p))
                    return;
                if (a.id == spec_.actorAreaToPlaceIn)
                    inWanted = true;
                else if (spec_.avoidAllActorAreas
                         || std::find(spec_.avoidActorAreas.begin(), spec_.avoidActorAreas.end(), a.id) != spec_.avoidActorAreas.end())
                    inAvoided = true;
            });
            return (inWanted || !spec_.actorAreaToPlaceIn) && !inAvoided;
        }

        // May a group (or a single object) be centred on the tile?
        bool CentreAllowed(int t, const std::optional<int> &target) const
        {
            const auto ti = static_cast<std::size_t>(t);
            // Rejects unfree tiles, as well as tiles inside earlier commands' spacing zones and
            // this target's temporary zones.
            if (!Free(t) || world_.spacing[ti] || temp_[ti])
                return false;
            const TilePos p{t % ctx_.side, t / ctx_.side};
            // Edge distance is the smallest gap to any border: tile (2,50) on side 120 is 2 from
            // the edge, so a minimum of 3 rejects it.
            if (std::min({p.x, p.y, ctx_.side - 1 - p.x, ctx_.side - 1 - p.y}) < spec_.minDistanceToMapEdge)
                return false;
            if (spec_.distanceToOtherZones > 0) {
                // Other zones are dry land for water objects and unwalkable tiles otherwise; a
                // value of 3 rejects tiles at distance 0..2 from them.
                const TileDistances &other = ground_ == Ground::Water ? world_.dry : world_.unwalkable;
                if (other.At(t) < std::min(spec_.distanceToOtherZones, ObjectWorld::kCap))
                    return false;
            }
            // Avoidance rejects distances up to and including the value: a forest avoidance of 2
            // keeps only tiles 3 or more from forest.
            if (spec_.avoidForest > 0 && world_.forest.At(t) <= std::min(spec_.avoidForest, ObjectWorld::kCap - 1))
                return false;
            if (spec_.avoidCliff > 0 && world_.cliff.At(t) <= std::min(spec_.avoidCliff, ObjectWorld::kCap - 1))
                return false;
            // Objects placed on forest need a tile at distance 0 or 1 from forest.
            if (spec_.placeOnForest && world_.forest.At(t) > 1)
                return false;
            // Actor areas are checked only when some exist or one is asked for; asking for one
            // while none exist rejects every tile.
            if (!world_.actorAreas.Empty() || spec_.actorAreaToPlaceIn) {
                if (!InActorAreas(p))
                    return false;
            }
            if (target) {
                const LandResult &land = ctx_.map.lands[static_cast<std::size_t>(*target)];
                const int d = Distance(p, land.origin);
                if (spec_.minDistanceToPlayers >= 0 && d < spec_.minDistanceToPlayers)
                    return false;
                if (spec_.maxDistanceToPlayers >= 0 && d > spec_.maxDistanceToPlayers)
                    return false;
                // Land objects must share the walkable region of the land's origin, so they can be
                // reached on foot from it. An origin in region -1, or ignoring terrain
                // restrictions, lifts this rule.
                const int home = world_.region[static_cast<std::size_t>(ctx_.Index(land.origin.x, land.origin.y))];
                if (ground_ == Ground::Land && home >= 0 && world_.region[ti] != home && !spec_.ignoreTerrainRestrictions)
                    return false;
                // A negative value turns the own-land check off.
                if (spec_.avoidOtherLandZones >= 0 && !OnOwnLand(p, *target, spec_.avoidOtherLandZones))
                    return false;
            } else if (spec_.minDistanceToPlayers > 0) {
                for (const LandResult &land : ctx_.map.lands)
                    if (land.player && Distance(p, land.origin) < spec_.minDistanceToPlayers)
                        return false;
            }
            return true;
        }

        // Own land is the land's zone: a player's other lands and, with zones
        // by team, the teammates' lands are not other land zones.
        bool OnOwnLand(TilePos p, int land, int margin) const
        {
            // Every tile of the square within margin must be on the map and in the land's zone, so
            // a centre nearer the border than margin fails; margin 0 checks p alone.
            margin = std::min(margin, ctx_.side);
            const int zone = ctx_.map.lands[static_cast<std::size_t>(land)].zone;
            ctx_.budget.Check(static_cast<std::uint64_t>(2 * margin + 1) * static_cast<std::uint64_t>(2 * margin + 1));
            for (int y = p.y - margin; y <= p.y + margin; ++y)
                for (int x = p.x - margin; x <= p.x + margin; ++x)
                    if (!ctx_.Inside(x, y) || ctx_.zone[static_cast<std::size_t>(ctx_.Index(x, y))] != zone)
                        return false;
            return true;
        }

        std::vector<int> Candidates(const std::optional<int> &target)
        {
            // Without a target or a maximum distance, the whole map is scanned.
            int x0 = 0, y0 = 0, x1 = ctx_.side - 1, y1 = ctx_.side - 1;
            TilePos origin{ctx_.side / 2, ctx_.side / 2};
            if (target) {
                origin = ctx_.map.lands[static_cast<std::size_t>(*target)].origin;
                // The square of radius max distance bounds both metrics, since Euclidean distance
                // is never below Chebyshev distance.
                if (spec_.maxDistanceToPlayers >= 0) {
                    const int r = std::min(spec_.maxDistanceToPlayers, ctx_.side);
                    x0 = std::max(0, origin.x - r), x1 = std::min(ctx_.side - 1, origin.x + r);
                    y0 = std::max(0, origin.y - r), y1 = std::min(ctx_.side - 1, origin.y + r);
                }
            }
            std::vector<int> tiles;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    ctx_.budget.Check();
                    if (CentreAllowed(ctx_.Index(x, y), target))
                        tiles.push_back(ctx_.Index(x, y));
                }
            // Shuffling first leaves tiles of equal rank in random order after the stable sort.
            for (int i = static_cast<int>(tiles.size()) - 1; i > 0; --i)
                std::swap(tiles[static_cast<std::size_t>(i)], tiles[static_cast<std::size_t>(ctx_.rng.Below(i + 1))]);
            if (spec_.closest != ClosestTo::None) {
                auto rank = [&](int t) {
                    const int x = t % ctx_.side, y = t / ctx_.side;
                    if (spec_.closest == ClosestTo::MapEdge)
                        return static_cast<double>(std::min({x, y, ctx_.side - 1 - x, ctx_.side - 1 - y}));
                    // Closest-to-origin ranks by the map centre when there is no target.
                    const TilePos c = spec_.closest == ClosestTo::Origin ? origin : TilePos{ctx_.side / 2, ctx_.side / 2};
                    return std::hypot(x - c.x, y - c.y);
                };
                std::stable_sort(tiles.begin(), tiles.end(), [&](int a, int b) { return rank(a) < rank(b); });
            }
            return tiles;
        }

        // Marks a square of free tiles for an object; false when it does not fit.
        bool Put(int t, int player)
        {
            // The square is offset by (f-1)/2, which centres odd footprints on t; for f=2 it
            // covers t and the tiles to its right and below.
            const int f = ObjectKinds::Footprint(objectId_);
            const int x = t % ctx_.side - (f - 1) / 2, y = t / ctx_.side - (f - 1) / 2;
            ctx_.budget.Check(static_cast<std::uint64_t>(f * f));
            // Every tile is checked before any is marked, so a failed fit occupies nothing.
            for (int yy = y; yy < y + f; ++yy)
                for (int xx = x; xx < x + f; ++xx)
                    if (!ctx_.Inside(xx, yy) || !Free(ctx_.Index(xx, yy)))
                        return false;
            for (int yy = y; yy < y + f; ++yy)
                for (int xx = x; xx < x + f; ++xx)
                    ctx_.occupied[static_cast<std::size_t>(ctx_.Index(xx, yy))] = 1;
            const TilePos p{t % ctx_.side, t / ctx_.side};
            ctx_.map.objects.push_back({objectId_, ObjectKinds::Name(objectId_), p, OwnerOf(objectId_, player), command_});
            // The second object shares the tile and the owner rule, and claims no further tiles.
            if (spec_.secondObject)
                ctx_.map.objects.push_back({*spec_.secondObject, ObjectKinds::Name(*spec_.secondObject), p,
                                            OwnerOf(*spec_.secondObject, player), command_});
            // Spacing and actor areas are laid around each placed object, so every group member
            // marks its own zone.
            Mark(world_.spacing, p, spec_.minDistanceGroup);
            if (spec_.actorArea)
                world_.actorAreas.Add(ctx_, {p.x, p.y, *spec_.actorArea, std::max(0, spec_.actorAreaRadius)});
            return true;
        }

        // Tiles closer than d to p (Chebyshev) take no later group centre.
        void Mark(std::vector<std::uint8_t> &zone, TilePos p, int d)
        {
            // A distance of 0 or less marks nothing; 1 marks p alone, and 3 marks a 5x5 square.
            const int r = std::min(d - 1, ctx_.side);
            if (r < 0)
                return;
            ctx_.budget.Check(static_cast<std::uint64_t>(2 * r + 1) * static_cast<std::uint64_t>(2 * r + 1));
            for (int y = std::max(0, p.y - r); y <= std::min(ctx_.side - 1, p.y + r); ++y)
                for (int x = std::max(0, p.x - r); x <= std::min(ctx_.side - 1, p.x + r); ++x)
                    zone[static_cast<std::size_t>(ctx_.Index(x, y))] = 1;
        }

        void ChooseObject()
        {
            // Each placement draws anew from the pool, so one group can mix objects.
            objectId_ = spec_.object;
            if (!spec_.pool.empty())
                objectId_ = spec_.pool[static_cast<std::size_t>(ctx_.rng.Below(static_cast<int>(spec_.pool.size())))];
        }

        int PlaceGroup(int centre, int members, int player)
        {
            const TilePos c{centre % ctx_.side, centre / ctx_.side};
            int placed = 0;
            // Tight groups grow breadth-first from the centre, and each placed member queues its
            // unseen neighbours in random order. Tiles that fail Put are not expanded, so a
            // blocked centre places nothing.
            if (spec_.tight) {
                std::deque<int> open{centre};
                std::unordered_set<int> seen{centre};
                while (!open.empty() && placed < members) {
                    ctx_.budget.Check();
                    const int t = open.front();
                    open.pop_front();
                    ChooseObject();
                    if (!Put(t, player))
                        continue;
                    ++placed;
                    std::vector<int> next;
                    const int x = t % ctx_.side, y = t / ctx_.side;
                    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto &s : kSteps)
                        if (ctx_.Inside(x + s[0], y + s[1]) && !seen.contains(ctx_.Index(x + s[0], y + s[1])))
                            next.push_back(ctx_.Index(x + s[0], y + s[1]));
                    for (int i = static_cast<int>(next.size()) - 1; i > 0; --i)
                        std::swap(next[static_cast<std::size_t>(i)], next[static_cast<std::size_t>(ctx_.rng.Below(i + 1))]);
                    for (int n : next) {
                        seen.insert(n);
                        open.push_back(n);
                    }
                }
            } else {
                // Loose groups put one object on the centre, then try tiles of the (2r+1) square,
                // or its disc with circular placement, in a draw-as-you-go shuffle until members
                // are placed. The centre is among those tiles and, once occupied, just fails Put.
                const int r = std::clamp(spec_.groupRadius, 0, ctx_.side);
                ChooseObject();
                if (Put(centre, player))
                    ++placed;
                std::vector<int> spots;
                for (int y = c.y - r; y <= c.y + r; ++y)
                    for (int x = c.x - r; x <= c.x + r; ++x) {
                        ctx_.budget.Check();
                        if (!ctx_.Inside(x, y) || (spec_.circularPlacement && std::hypot(x - c.x, y - c.y) > r))
                            continue;
                        spots.push_back(ctx_.Index(x, y));
                    }
                for (int i = static_cast<int>(spots.size()) - 1; i > 0 && placed < members; --i) {
                    std::swap(spots[static_cast<std::size_t>(i)], spots[static_cast<std::size_t>(ctx_.rng.Below(i + 1))]);
                    ChooseObject();
                    if (Put(spots[static_cast<std::size_t>(i)], player))
                        ++placed;
                }
            }
            return placed;
        }

        bool IsWall() const { return ObjectKinds::KindOf(spec_.object) == ObjectKind::Wall; }

        // The player an object placed for `player` belongs to: gaia for kinds
        // that players cannot own and with set_gaia_object_only.
        int OwnerOf(int object, int player) const
        {
            return !spec_.gaiaOnly && ObjectKinds::Look(ObjectKinds::KindOf(object)).playerOwned ? player : 0;
        }

        // A wall for a player: a square ring around the land origin.
        int PlaceWall(const LandResult &land, int player)
        {
            // The ring's radius is the minimum distance, else the maximum, clamped to 1..side;
            // each free tile on the ring gets a wall, e.g. r=10 has 80 ring tiles.
            const int r = std::clamp(spec_.minDistanceToPlayers >= 0 ? spec_.minDistanceToPlayers : spec_.maxDistanceToPlayers, 1, ctx_.side);
            objectId_ = spec_.object;
            int placed = 0;
            ctx_.budget.Check(static_cast<std::uint64_t>(2 * r + 1) * static_cast<std::uint64_t>(2 * r + 1));
            for (int y = land.origin.y - r; y <= land.origin.y + r; ++y)
                for (int x = land.origin.x - r; x <= land.origin.x + r; ++x)
                    if (std::max(std::abs(x - land.origin.x), std::abs(y - land.origin.y)) == r && ctx_.Inside(x, y)
                        && Put(ctx_.Index(x, y), player))
                        ++placed;
            return placed;
        }

        int PlaceFor(const std::optional<int> &target, int count)
        {
            // Ground follows the command's main object, even when a pool draws others.
            ground_ = ObjectKinds::Look(ObjectKinds::KindOf(spec_.object)).ground;
            // Only every-player placements get an owner; land-id and map-wide ones go to player 0.
            const int player = target && spec_.everyPlayer ? ctx_.map.lands[static_cast<std::size_t>(*target)].player : 0;
            if (target && spec_.everyPlayer && IsWall()) {
                PlaceWall(ctx_.map.lands[static_cast<std::size_t>(*target)], player);
                return count;
            }
            // temp_ is cleared for each target, so temporary spacing only keeps the groups of one
            // target apart.
            std::fill(temp_.begin(), temp_.end(), 0);
            const std::vector<int> candidates = Candidates(target);
            const bool grouped = Grouped();
            const int units = grouped ? groups_ : count;
            // The count is split evenly over the groups: 12 over 3 groups gives 4 each, and any
            // remainder is dropped.
            const int perGroup = grouped ? std::max(1, count / std::max(1, groups_)) : 1;
            int placed = 0;
            std::size_t next = 0;
            for (int u = 0; u < units && next < candidates.size(); ++u) {
                int members = perGroup;
                // Group variance shifts each group's size by a random amount, never below 1.
                if (grouped && spec_.groupVariance > 0)
                    members = std::max(1, members + ctx_.rng.Between(-spec_.groupVariance, spec_.groupVariance - 1));
                // Each unit uses candidates until one takes at least one object; centres are
                // checked again because earlier units changed occupancy and spacing.
                while (next < candidates.size()) {
                    ctx_.budget.Check();
                    const int t = candidates[next++];
                    if (!CentreAllowed(t, target))
                        continue;
                    int got = 0;
                    if (grouped) {
                        got = PlaceGroup(t, members, player);
                    } else {
                        ChooseObject();
                        got = Put(t, player) ? 1 : 0;
                    }
                    if (got == 0)
                        continue;
                    // A group counts at most perGroup toward the total, so variance above the mean
                    // never raises placed.
                    placed += grouped ? std::min(got, perGroup) : got;
                    // Temporary spacing is marked around the centre only.
                    Mark(temp_, TilePos{t % ctx_.side, t / ctx_.side}, spec_.tempMinDistanceGroup);
                    break;
                }
            }
            return placed;
        }

        GenerationContext &ctx_;
        const MapScript &script_;
        ObjectWorld &world_;
        const ObjectSpec &spec_;
        int command_;
        std::vector<std::uint8_t> temp_;
        int groups_ = 1;
        Ground ground_ = Ground::Land;
        int objectId_ = 0;
    };

}  // namespace

void ObjectGenerator::Run(GenerationContext &ctx, const MapScript &script)
{
    ctx.budget.At("objects", script.objects.empty() ? SourceRef{} : script.objects.front().source);
    // Charges the budget up front for building the world's maps.
    ctx.budget.Check(8 * static_cast<std::uint64_t>(ctx.Tiles()));
    ObjectWorld world(ctx);
    // Script actor areas are added before any command, so every command sees them.
    for (const ActorAreaSpec &area : script.actorAreas)
        world.actorAreas.Add(ctx, {area.x, area.y, area.id, std::max(0, area.radius)});
    for (std::size_t i = 0; i < script.objects.size(); ++i)
        Placer(ctx, script, world, static_cast<int>(i)).Run();
}

}  // namespace preview
