/*
 * Builds, once per run, a table of the straight-line distance from every tile to the nearest
 * origin of a player land, and answers start-area avoidance from it. Lands with player 0 are
 * skipped. With no player land, every tile stays at infinity.
 */
#include "preview/StartAreas.h"

#include <cmath>
#include <limits>

namespace preview {

StartAreas::StartAreas(GenerationContext &ctx)
    : distance_(static_cast<std::size_t>(ctx.Tiles()), std::numeric_limits<float>::infinity())
{
    for (const LandResult &land : ctx.map.lands) {
        if (land.player == 0)
            continue;
        // The budget is charged one full map sweep per player land.
        ctx.budget.Check(static_cast<std::uint64_t>(ctx.Tiles()));
        for (int y = 0; y < ctx.side; ++y)
            for (int x = 0; x < ctx.side; ++x) {
                const double dx = x - land.origin.x, dy = y - land.origin.y;
                float &d = distance_[static_cast<std::size_t>(ctx.Index(x, y))];
                d = std::min(d, static_cast<float>(std::sqrt(dx * dx + dy * dy)));
            }
    }
}

bool StartAreas::Refuses(GenerationContext &ctx, int tile, double certain, double perTile) const
{
    const double d = DistanceAt(tile);
    if (d <= certain)
        return true;
    // The chance falls linearly past `certain`. With certain 4 and perTile 0.25, a tile at
    // distance 6 is refused half the time, and from distance 8 on it is never refused.
    const double chance = 1.0 - (d - certain) * perTile;
    return chance > 0 && ctx.rng.Chance(chance);
}

}  // namespace preview
