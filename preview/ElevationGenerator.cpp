/*
 * Raises hills over the terrain left by the earlier stages, then smooths the whole height map. Run
 * takes one terrain snapshot and one set of start areas. For each elevation command, RaiseHill
 * grows a footprint with ClumpGrower on the command's base terrain, ranks its tiles by 8-neighbour
 * distance from the footprint's rim, and adds height by that rank. SmoothSlopes then lifts tiles
 * so that heights fall by at most one step per tile.
 */
#include "preview/ElevationGenerator.h"

#include "preview/ClumpGrower.h"
#include "preview/ModelConstants.h"
#include "preview/StartAreas.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace preview {
namespace {

    // Heights are kept in the range 0..16.
    constexpr int kMaxHeight = 16;
    constexpr int kAround[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

    void RaiseHill(GenerationContext &ctx, const ElevationSpec &spec, const StartAreas &starts,
                   const std::vector<std::int16_t> &landTerrain)
    {
        // A height of zero or less leaves the map untouched.
        const int height = std::clamp(spec.height, 0, kMaxHeight);
        if (height == 0)
            return;
        double tiles = spec.numberOfTiles.value_or(guess::kElevationTiles);
        double clumps = spec.numberOfClumps;
        // BySize scales the tile count and ByGroups the clump count by the map area over 10000
        // tiles: a map with side 200 has a ratio of 4.
        if (spec.scaling == AreaScaling::BySize)
            tiles *= ctx.AreaRatio();
        else if (spec.scaling == AreaScaling::ByGroups)
            clumps *= ctx.AreaRatio();
        ctx.budget.At("elevation", spec.source);
        // Charged once for the footprint, rim and depth passes below.
        ctx.budget.Check(3 * static_cast<std::uint64_t>(ctx.Tiles()));
        std::vector<std::uint8_t> footprint(static_cast<std::size_t>(ctx.Tiles()), 0);
        const double fade = 1.0 / (guess::kStartFade - guess::kStartCertain);
        ClumpGrower::Plan plan;
        // Counts are truncated to int after capping, so 2.7 clumps become 2, and the tile count
        // never exceeds the map.
        plan.clumps = static_cast<int>(std::min<double>(clumps, guess::kMaxCount));
        plan.tiles = static_cast<int>(std::min<double>(tiles, ctx.Tiles()));
        plan.clumping = guess::kElevationClumping;
        // Tiles are judged on the terrain from before any hill, and a tile must not be refused by
        // the start areas.
        plan.accepts = [&](int t) {
            return landTerrain[static_cast<std::size_t>(t)] == spec.baseTerrain
                   && !starts.Refuses(ctx, t, guess::kStartCertain, fade);
        };
        // The footprint holds this command's tiles only, so clumping gathers each hill around
        // itself and not around earlier hills.
        plan.sameKind = [&](int t) { return footprint[static_cast<std::size_t>(t)] != 0; };
        plan.take = [&](int t) { footprint[static_cast<std::size_t>(t)] = 1; };
        ClumpGrower::Grow(ctx, plan);

        // Distance from the rim (8-neighbour steps) gives the height, so that no
        // two touching tiles differ by more than one step.
        std::vector<int> depth(static_cast<std::size_t>(ctx.Tiles()), 0);
        std::deque<int> frontier;
        for (int t = 0; t < ctx.Tiles(); ++t) {
            if (!footprint[static_cast<std::size_t>(t)])
                continue;
            const int x = t % ctx.side, y = t / ctx.side;
            bool rim = false;
            // A tile at the map edge counts as rim.
            for (const auto &step : kAround)
                rim = rim || !ctx.Inside(x + step[0], y + step[1])
                      || !footprint[static_cast<std::size_t>(ctx.Index(x + step[0], y + step[1]))];
            if (rim) {
                depth[static_cast<std::size_t>(t)] = 1;
                frontier.push_back(t);
            }
        }
        while (!frontier.empty()) {
            const int t = frontier.front();
            frontier.pop_front();
            const int x = t % ctx.side, y = t / ctx.side;
            for (const auto &step : kAround) {
                const int nx = x + step[0], ny = y + step[1];
                if (!ctx.Inside(nx, ny))
                    continue;
                const auto n = static_cast<std::size_t>(ctx.Index(nx, ny));
                // A depth of 0 marks a footprint tile not yet reached; breadth-first order gives
                // each tile its smallest step count from the rim.
                if (footprint[n] && depth[n] == 0) {
                    depth[n] = depth[static_cast<std::size_t>(t)] + 1;
                    frontier.push_back(static_cast<int>(n));
                }
            }
        }
        const int spacing = std::max(1, spec.spacing);
        for (int t = 0; t < ctx.Tiles(); ++t) {
            const int d = depth[static_cast<std::size_t>(t)];
            if (d == 0)
                continue;
            std::uint8_t &h = ctx.map.height[static_cast<std::size_t>(t)];
            // The rise is 1 + (d - 1) / spacing, capped at the command's height, added to the
            // tile's height and capped at kMaxHeight. Example: with spacing 2 and height 3, depths
            // 1-2 rise 1, depths 3-4 rise 2, and depths 5 and deeper rise 3. Overlapping hills
            // stack.
            const int raised = std::min(kMaxHeight, h + std::min(height, 1 + (d - 1) / spacing));
            h = static_cast<std::uint8_t>(raised);
        }
    }

    // Slopes are one step per tile: raise every tile to at least its highest
    // neighbour's height less one (two sweeps settle the 8-neighbour distance).
    void SmoothSlopes(GenerationContext &ctx)
    {
        auto &h = ctx.map.height;
        ctx.budget.Check(2 * static_cast<std::uint64_t>(ctx.Tiles()));
        // pull only ever raises a tile, never lowers it.
        auto pull = [&](int x, int y, int nx, int ny) {
            if (!ctx.Inside(nx, ny))
                return;
            std::uint8_t &here = h[static_cast<std::size_t>(ctx.Index(x, y))];
            const int there = h[static_cast<std::size_t>(ctx.Index(nx, ny))];
            if (there - 1 > here)
                here = static_cast<std::uint8_t>(there - 1);
        };
        // The forward sweep pulls from neighbours already visited in raster order, so a raise
        // travels right and down within one pass; the backward sweep carries it left and up.
        for (int y = 0; y < ctx.side; ++y)
            for (int x = 0; x < ctx.side; ++x) {
                pull(x, y, x - 1, y);
                pull(x, y, x - 1, y - 1);
                pull(x, y, x, y - 1);
                pull(x, y, x + 1, y - 1);
            }
        for (int y = ctx.side - 1; y >= 0; --y)
            for (int x = ctx.side - 1; x >= 0; --x) {
                pull(x, y, x + 1, y);
                pull(x, y, x + 1, y + 1);
                pull(x, y, x, y + 1);
                pull(x, y, x - 1, y + 1);
            }
    }

}  // namespace

void ElevationGenerator::Run(GenerationContext &ctx, const MapScript &script)
{
    // Copied before any hill is raised.
    const std::vector<std::int16_t> landTerrain = ctx.map.terrain;
    const StartAreas starts(ctx);
    for (const ElevationSpec &spec : script.elevations)
        RaiseHill(ctx, spec, starts, landTerrain);
    SmoothSlopes(ctx);
}

}  // namespace preview
