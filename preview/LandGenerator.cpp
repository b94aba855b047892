/*
 * Grows lands from their origins and records them on the map. Grower::Run expands each land
 * command into one land per owner, places origins (on the player ring, at a fixed position or at
 * random), and paints every origin. It then queues the neighbours of each origin tile and grows
 * the lands round-robin, one tile per land per round, each from its own lowest-key-first queue.
 * Tiles record their land in landOf and its zone in ctx.zone; near_ holds which zones' avoidance
 * areas cover each tile, and dead_ holds tiles refused by a border. Finish reports shortfalls and
 * sets heights, and Run then marks water for the cliff stage.
 */
#include "preview/LandGenerator.h"

#include "preview/LandOwners.h"
#include "preview/ModelConstants.h"
#include "preview/PlayerRing.h"
#include "preview/TerrainTable.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace preview {
namespace {

    // A land falls short when it ends below this share of what it asked for,
    // while all lands together asked for no more than the map holds.
    constexpr double kShortfallShare = 0.9;
    // The near_ mark of a tile inside the avoidance areas of two or more zones; Blocked refuses it
    // to every land that avoids.
    constexpr std::int16_t kMixedZones = -32767;
    // Land indexes are kept in 16 bits per tile.
    constexpr std::size_t kMaxLands = 30000;

    // Ordered by key, then by insertion order, so equal keys pop first-queued first and growth
    // repeats exactly for a given seed.
    struct QueueEntry {
        int key;
        std::uint32_t order;
        int tile;
        bool operator>(const QueueEntry &o) const { return key != o.key ? key > o.key : order > o.order; }
    };

    struct Land {
        const LandSpec *spec = nullptr;
        int command = 0;
        int player = 0;
        int zone = -10;
        TilePos origin;
        // Step stops being called once grown reaches this.
        int target = 0;
        int grown = 0;  // tiles it took, origin included: what stops its growth
        int tiles = 0;  // tiles it holds: a later origin may take some of them
        // Tiles beyond this box may still be taken, depending on borderFuzziness.
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // border box, inclusive
        std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> queue;
    };

    class Grower {
    public:
        Grower(GenerationContext &ctx, const MapScript &script)
            : ctx_(ctx)
            , script_(script)
        {
        }

        void Run()
        {
            ctx_.budget.At("lands", script_.lands.empty() ? SourceRef{} : script_.lands.front().source);
            Expand();
            PlaceOrigins();
            near_.assign(static_cast<std::size_t>(ctx_.Tiles()), kFreeZone);
            dead_.assign(static_cast<std::size_t>(ctx_.Tiles()), 0);
            for (std::size_t i = 0; i < lands_.size(); ++i)
                PaintOrigin(static_cast<int>(i));
            for (std::size_t i = 0; i < lands_.size(); ++i)
                QueueAroundOrigin(static_cast<int>(i));
            Grow();
            Finish();
        }

    private:
        // Converts a percentage of the side to a tile coordinate: floor(percent / 100 * side),
        // clamped to [0, side - 1]. Example: on side 120, 25 gives 30 and 100 gives 119.
        int Pct(double percent) const
        {
            return std::clamp(static_cast<int>(std::floor(percent / 100.0 * ctx_.side)), 0, ctx_.side - 1);
        }

        void Expand()
        {
            const int players = ctx_.settings.players;
            const auto &specs = script_.lands;
            LandOwners landOwners(ctx_);
            for (std::size_t i = 0; i < specs.size(); ++i) {
                const LandSpec &spec = specs[i];
                std::vector<int> owners;
                // Player lands become one land per lobby player; other commands become one land
                // for the owner that LandOwners picks.
                if (spec.playerLands) {
                    for (int p = 1; p <= players; ++p)
                        owners.push_back(p);
                } else if (const std::optional<int> owner = landOwners.OwnerOf(spec)) {
                    owners.push_back(*owner);
                } else {
                    continue;  // lands of absent players are not made
                }
                const double made = static_cast<double>(owners.size());
                // The check covers the whole command, so a command makes all its lands or none,
                // and expansion stops there.
                if (lands_.size() + owners.size() > kMaxLands) {
                    ctx_.Problem(rms::Severity::Warning, spec.source,
                                 "Too many lands: this land and the ones after it were not made");
                    return;
                }
                for (int player : owners) {
                    ctx_.budget.Check();
                    Land land;
                    land.spec = &spec;
                    land.command = static_cast<int>(i);
                    land.player = player;
                    land.zone = ZoneOf(spec, player);
                    const double area = static_cast<double>(ctx_.Tiles());
                    // Example: on a 100-side map (10000 tiles), 40 percent over 4 players gives
                    // each land a target of 1000; with no percent, the lands share the whole map.
                    if (spec.numberOfTiles)
                        land.target = std::max(0, *spec.numberOfTiles);
                    else
                        land.target = static_cast<int>(std::floor(
                            std::clamp(spec.landPercent.value_or(100.0), 0.0, 100.0) / 100.0 / made * area));
                    land.x0 = Pct(spec.leftBorder);
                    // The right and bottom borders count in from the far edge: borders of 10
                    // percent on side 100 give the box 10..89.
                    land.x1 = ctx_.side - 1 - Pct(spec.rightBorder);
                    land.y0 = Pct(spec.topBorder);
                    land.y1 = ctx_.side - 1 - Pct(spec.bottomBorder);
                    lands_.push_back(std::move(land));
                }
            }
        }

        int ZoneOf(const LandSpec &spec, int player)
        {
            // Examples: with no zone option, player 3 gets -7, and non-player lands get -10.
            if (spec.zone)
                return *spec.zone;
            if (player == 0)
                return -10;
            if (spec.zoneByTeam)
                return ctx_.TeamOf(player) - 9;
            if (spec.zoneRandomly)
                return ctx_.rng.Between(-8, ctx_.settings.players - 9);
            return player - 10;
        }

        bool OnRing(const Land &land) const
        {
            if (land.player == 0)
                return false;
            // Player lands sit on the ring unless placement is Direct.
            return script_.setup.placement != Placement::Direct;
        }

        void PlaceOrigins()
        {
            std::vector<RingLand> ring;
            RingShape shape;
            shape.groupedByTeam = script_.setup.placement == Placement::GroupedByTeam;
            bool bordered = false;
            for (const Land &land : lands_)
                if (OnRing(land)) {
                    ring.push_back({land.player, land.spec->baseSize, {}});
                    // A later ring land's circle radius replaces an earlier one's, while the
                    // borders come from the first ring land only.
                    if (land.spec->circleRadius)
                        shape.circleRadius = land.spec->circleRadius;
                    if (!bordered) {
                        shape.left = land.spec->leftBorder;
                        shape.right = land.spec->rightBorder;
                        shape.top = land.spec->topBorder;
                        shape.bottom = land.spec->bottomBorder;
                        bordered = true;
                    }
                }
            PlayerRing::Place(ctx_, shape, ring);
            std::size_t next = 0;
            std::vector<const Land *> placed;
            for (Land &land : lands_) {
                // ring was filled while walking lands_ in this same order, so next hands each ring
                // land the origin placed for it.
                if (OnRing(land))
                    land.origin = ring[next++].origin;
                else if (land.spec->position && (land.player == 0 || script_.setup.placement == Placement::Direct))
                    land.origin = {Pct(land.spec->position->first), Pct(land.spec->position->second)};
                else
                    land.origin = RandomOrigin(land, placed);
                placed.push_back(&land);
            }
        }

        TilePos RandomOrigin(const Land &land, const std::vector<const Land *> &placed)
        {
            const int b = std::max(0, land.spec->baseSize);
            // The box shrinks by the base size so that the origin square stays inside it; an empty
            // box gives the centre with no warning.
            const int x0 = std::max(land.x0 + b, 0), x1 = std::min(land.x1 - b, ctx_.side - 1);
            const int y0 = std::max(land.y0 + b, 0), y1 = std::min(land.y1 - b, ctx_.side - 1);
            const TilePos centre{ctx_.side / 2, ctx_.side / 2};
            if (x1 < x0 || y1 < y0)
                return centre;
            // Other non-player lands must fall within the middle third of the box along at least
            // one axis, a cross that leaves out the corners. Example: with width 90, x - x0 must
            // lie in 30..59 unless y qualifies.
            const bool anywhere = land.spec->cornerOrigins || land.player != 0;
            for (int attempt = 0; attempt < guess::kOriginTries; ++attempt) {
                ctx_.budget.Check();
                ctx_.budget.Check(placed.size());
                const TilePos p{ctx_.rng.Between(x0, x1), ctx_.rng.Between(y0, y1)};
                const int w = x1 - x0 + 1, h = y1 - y0 + 1;
                const bool crossX = p.x - x0 >= w / 3 && p.x - x0 < w - w / 3;
                const bool crossY = p.y - y0 >= h / 3 && p.y - y0 < h - h / 3;
                if (!anywhere && !crossX && !crossY)
                    continue;
                bool clear = true;
                for (const Land *other : placed) {
                    // With no minimum placement distance, the gap is the larger avoidance distance
                    // plus both base sizes: avoidances 5 and 10 with bases 3 and 4 give 17. Two
                    // origins clash only when both axis distances fall below the gap.
                    const int gap = land.spec->minPlacementDistance.value_or(
                        std::max(land.spec->avoidanceDistance, other->spec->avoidanceDistance) + b
                        + std::max(0, other->spec->baseSize));
                    if (std::abs(p.x - other->origin.x) < gap && std::abs(p.y - other->origin.y) < gap) {
                        clear = false;
                        break;
                    }
                }
                if (clear)
                    return p;
            }
            ctx_.Problem(rms::Severity::Warning, land.spec->source,
                         "No room for this land's origin: it was put at the map centre");
            return centre;
        }

        template <typename Fn>
        void ForOriginTiles(const Land &land, Fn &&fn)
        {
            const int b = std::clamp(land.spec->baseSize, 0, ctx_.side);
            // A square of half-width b, or a disc when circularBase is set and b is above 3;
            // off-map tiles are skipped.
            const bool disc = land.spec->circularBase && b > 3;
            for (int dy = -b; dy <= b; ++dy)
                for (int dx = -b; dx <= b; ++dx) {
                    if (disc && dx * dx + dy * dy > b * b)
                        continue;
                    ctx_.budget.Check();
                    const int x = land.origin.x + dx, y = land.origin.y + dy;
                    if (ctx_.Inside(x, y))
                        fn(ctx_.Index(x, y));
                }
        }

        void PaintOrigin(int li)
        {
            Land &land = lands_[static_cast<std::size_t>(li)];
            ctx_.budget.At("lands", land.spec->source);
            int originTiles = 0;
            ForOriginTiles(land, [&](int t) {
                // The earlier land keeps these tiles in its count and does not
                // grow them back elsewhere: overlapping origins leave less land,
                // never more than the lands asked for together.
                const int before = ctx_.map.landOf[static_cast<std::size_t>(t)];
                if (before >= 0)
                    --lands_[static_cast<std::size_t>(before)].tiles;
                Claim(li, t);
                ++originTiles;
            });
            // Under behavior version 0 the origin tiles come on top of the target; otherwise they
            // count toward it, since Claim adds them to grown.
            if (script_.setup.behaviorVersion == 0)
                land.target += originTiles;
        }

        void QueueAroundOrigin(int li)
        {
            Land &land = lands_[static_cast<std::size_t>(li)];
            // Run in a separate pass after every origin is painted, so tiles that a later origin
            // took do not seed this land's queue.
            ForOriginTiles(land, [&](int t) {
                if (ctx_.map.landOf[static_cast<std::size_t>(t)] == li)
                    QueueNeighbours(li, t);
            });
        }

        void Claim(int li, int t)
        {
            Land &land = lands_[static_cast<std::size_t>(li)];
            const auto ti = static_cast<std::size_t>(t);
            ctx_.map.terrain[ti] = static_cast<std::int16_t>(land.spec->terrain);
            ctx_.map.landOf[ti] = static_cast<std::int16_t>(li);
            ctx_.zone[ti] = static_cast<std::int16_t>(land.zone);
            ++land.grown;
            ++land.tiles;
            const int d = land.spec->avoidanceDistance;
            // Lands with no avoidance distance, or in kNoZone, leave no mark in near_.
            if (d <= 0 || land.zone == kNoZone)
                return;
            const int x = t % ctx_.side, y = t / ctx_.side;
            const int r = std::min(d, ctx_.side);
            ctx_.budget.Check(static_cast<std::uint64_t>(2 * r + 1) * static_cast<std::uint64_t>(2 * r + 1));
            // Marks the square of radius d around the tile: a free tile takes this zone, and a
            // tile already marked by another zone becomes kMixedZones.
            for (int yy = std::max(0, y - r); yy <= std::min(ctx_.side - 1, y + r); ++yy)
                for (int xx = std::max(0, x - r); xx <= std::min(ctx_.side - 1, x + r); ++xx) {
                    std::int16_t &mark = near_[static_cast<std::size_t>(ctx_.Index(xx, yy))];
                    if (mark == kFreeZone)
                        mark = static_cast<std::int16_t>(land.zone);
                    else if (mark != land.zone)
                        mark = kMixedZones;
                }
        }

        // Counts the 5x5 window, off-map tiles included, so lands at the map edge clump as if the
        // edge were their own zone.
        int SameZoneAround(int t, int zone) const
        {
            const int x = t % ctx_.side, y = t / ctx_.side;
            int count = 0;
            for (int yy = y - 2; yy <= y + 2; ++yy)
                for (int xx = x - 2; xx <= x + 2; ++xx)
                    if (!ctx_.Inside(xx, yy) || ctx_.zone[static_cast<std::size_t>(ctx_.Index(xx, yy))] == zone)
                        ++count;
            return count;
        }

        void QueueNeighbours(int li, int t)
        {
            Land &land = lands_[static_cast<std::size_t>(li)];
            const int x = t % ctx_.side, y = t / ctx_.side;
            // All four neighbours share one base from the claimed tile's window: a fuller window
            // lowers the key, so they are taken sooner, and the noise sets the order among them.
            // Example: clumping 20 with 25 same-zone tiles lowers the base by 500.
            const int base = guess::kGrowthKeyBase - land.spec->clumpingFactor * SameZoneAround(t, land.zone);
            constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto &step : kSteps) {
                const int nx = x + step[0], ny = y + step[1];
                if (!ctx_.Inside(nx, ny))
                    continue;
                const int n = ctx_.Index(nx, ny);
                // Owned or dead tiles are not queued. A tile can still be queued several times, by
                // different tiles or lands, and Step skips the stale copies.
                if (ctx_.map.landOf[static_cast<std::size_t>(n)] >= 0 || dead_[static_cast<std::size_t>(n)])
                    continue;
                land.queue.push({base + ctx_.rng.Below(guess::kGrowthKeyNoise), order_++, n});
            }
        }

        bool Rejected(const Land &land, int t)
        {
            const int fuzz = land.spec->borderFuzziness;
            if (fuzz == 0)
                return false;
            const int x = t % ctx_.side, y = t / ctx_.side;
            // over is the Manhattan distance outside the box: 2 columns to the left and 1 row
            // below give 3.
            const int over = std::max({0, land.x0 - x, x - land.x1}) + std::max({0, land.y0 - y, y - land.y1});
            if (over == 0)
                return false;
            // Fuzz 100 or more, or negative, refuses every tile outside the box.
            if (fuzz >= 100 || fuzz < 0)
                return true;
            // Example: fuzz 20 with over 3 refuses the tile with chance 0.6.
            return ctx_.rng.Chance(std::min(1.0, fuzz / 100.0 * over));
        }

        bool Blocked(const Land &land, int t) const
        {
            if (land.spec->avoidanceDistance <= 0 || land.zone == kNoZone)
                return false;
            const std::int16_t mark = near_[static_cast<std::size_t>(t)];
            return mark != kFreeZone && mark != land.zone;
        }

        // One step of a land: take the best queued tile that it may have.
        bool Step(int li)
        {
            Land &land = lands_[static_cast<std::size_t>(li)];
            ctx_.budget.At("lands", land.spec->source);
            while (!land.queue.empty()) {
                ctx_.budget.Check();
                const int t = land.queue.top().tile;
                land.queue.pop();
                const auto ti = static_cast<std::size_t>(t);
                if (ctx_.map.landOf[ti] >= 0 || dead_[ti])
                    continue;
                if (Rejected(land, t)) {
                    // dead_ is shared, so once any land's border refuses a tile, no land takes it.
                    dead_[ti] = 1;
                    continue;
                }
                // A blocked tile is dropped from this queue only; it stays open to lands for which
                // Blocked is false, and it can be queued again from another tile.
                if (Blocked(land, t))
                    continue;
                Claim(li, t);
                QueueNeighbours(li, t);
                return true;
            }
            return false;
        }

        void Grow()
        {
            // Rounds repeat until a full round takes no tile: lands at their target are skipped,
            // and Step returns false on an empty queue.
            bool progress = true;
            while (progress) {
                progress = false;
                for (std::size_t i = 0; i < lands_.size(); ++i)
                    if (lands_[i].grown < lands_[i].target && Step(static_cast<int>(i)))
                        progress = true;
            }
        }

        void Finish()
        {
            long long asked = 0;
            for (const Land &land : lands_)
                asked += land.target;
            // Shortfall warnings are given only when the targets together fit the map.
            const bool shouldFit = asked <= ctx_.Tiles();
            for (std::size_t i = 0; i < lands_.size(); ++i) {
                const Land &land = lands_[i];
                // tiles is what the land still holds after later origins took from it, while grown
                // is what it took.
                ctx_.map.lands.push_back({land.command, land.player, land.origin, land.zone, land.target, land.tiles});
                // Example: a target of 1000 warns at 899 grown tiles but not at 900.
                if (shouldFit && land.grown < kShortfallShare * land.target)
                    ctx_.Problem(rms::Severity::Warning, land.spec->source,
                                 "Land grew to " + std::to_string(land.grown) + " of the "
                                     + std::to_string(land.target) + " tiles asked for");
            }
            ctx_.budget.Check(static_cast<std::uint64_t>(ctx_.Tiles()));
            for (int t = 0; t < ctx_.Tiles(); ++t) {
                const int li = ctx_.map.landOf[static_cast<std::size_t>(t)];
                if (li >= 0) {
                    // Each held tile takes its land's base elevation, clamped to 0..16,
                    // overwriting the height map.
                    const int h = std::clamp(lands_[static_cast<std::size_t>(li)].spec->baseElevation, 0, 16);
                    ctx_.map.height[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(h);
                }
            }
        }

        GenerationContext &ctx_;
        const MapScript &script_;
        std::vector<Land> lands_;
        std::vector<std::int16_t> near_;
        std::vector<std::uint8_t> dead_;
        std::uint32_t order_ = 0;
    };

}  // namespace

void LandGenerator::Run(GenerationContext &ctx, const MapScript &script)
{
    Grower(ctx, script).Run();
    // Marks every tile that is water once the lands have grown, kept for the cliff stage.
    for (int t = 0; t < ctx.Tiles(); ++t)
        ctx.waterAfterLands[static_cast<std::size_t>(t)] =
            TerrainTable::IsWater(ctx.map.terrain[static_cast<std::size_t>(t)]) ? 1 : 0;
}

}  // namespace preview
