/*
 * Lays the script's terrain patches in script order. Each patch is grown into clumps by
 * ClumpGrower, and only over tiles that still hold its base terrain, so a later patch lands on an
 * earlier one only when its base names that terrain. One StartAreas table, built before the first
 * patch, serves all patches. Afterwards, tiles still marked as under-cliff ground get their saved
 * terrain back. When the switch is set and the script has a land section, dry land beside water
 * then becomes beach. Every loop whose size the map or script sets reports to the context's time
 * budget.
 */
#include "preview/TerrainGenerator.h"

#include "preview/ClumpGrower.h"
#include "preview/ModelConstants.h"
#include "preview/StartAreas.h"
#include "preview/TerrainTable.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace preview {
namespace {

    class Patch {
    public:
        Patch(GenerationContext &ctx, const TerrainSpec &spec, const StartAreas &starts)
            : ctx_(ctx)
            , spec_(spec)
            , starts_(starts)
            , base_(spec.baseTerrain.value_or(0))
        {
        }

        void Run()
        {
            ctx_.budget.At("terrains", spec_.source);
            // This default count applies when neither land_percent nor number_of_tiles is given;
            // land_percent wins over number_of_tiles. For example, land_percent 10 on a 100×100
            // map gives 1000 tiles.
            double tiles = guess::kTerrainTilesPerSide * ctx_.side;
            if (spec_.landPercent)
                tiles = std::clamp(*spec_.landPercent, 0.0, 100.0) / 100.0 * ctx_.Tiles();
            else if (spec_.numberOfTiles)
                tiles = *spec_.numberOfTiles;
            double clumps = spec_.numberOfClumps;
            if (spec_.scaling == AreaScaling::BySize) {
                tiles *= ctx_.AreaRatio();
            } else if (spec_.scaling == AreaScaling::ByGroups) {
                clumps *= ctx_.AreaRatio();
                if (spec_.numberOfTiles)
                    tiles *= ctx_.AreaRatio();
            }
            ClumpGrower::Plan plan;
            // Both counts are clamped to the tile count before the int cast, so negative or huge
            // script values cannot overflow.
            plan.clumps = static_cast<int>(std::clamp(clumps, 0.0, static_cast<double>(ctx_.Tiles())));
            plan.tiles = static_cast<int>(std::clamp(tiles, 0.0, static_cast<double>(ctx_.Tiles())));
            plan.clumping = spec_.clumpingFactor;
            plan.seedSpacing = guess::kTerrainSeedSpacing;
            // The callbacks capture this Patch; they stay valid because Grow finishes before Run
            // returns.
            plan.accepts = [this](int t) { return Accepts(t); };
            plan.sameKind = [this](int t) { return ctx_.map.terrain[static_cast<std::size_t>(t)] == spec_.terrain; };
            plan.take = [this](int t) { ctx_.map.terrain[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(spec_.terrain); };
            ClumpGrower::Grow(ctx_, plan);
        }

    private:
        bool Accepts(int t) const
        {
            const auto ti = static_cast<std::size_t>(t);
            // A tile already turned to this terrain fails here, so clumps do not regrow over
            // themselves.
            if (ctx_.map.terrain[ti] != base_)
                return false;
            if (spec_.heightLimits) {
                const int h = ctx_.map.height[ti];
                if (h < spec_.heightLimits->first || h > spec_.heightLimits->second)
                    return false;
            }
            // Any tile within the square that is neither the base nor this terrain, or that
            // carries a cliff, rejects the candidate.
            if (spec_.spacingToOtherTypes > 0 && !OnlyOwnOrBaseWithin(t, spec_.spacingToOtherTypes))
                return false;
            for (const auto &[terrain, distance] : spec_.spacingToSpecific)
                if (distance > 0 && TerrainWithin(t, terrain, distance))
                    return false;
            // Flatness is checked over the spacing radius, and over at least the eight neighbours.
            if (spec_.flatOnly && !FlatWithin(t, std::max(1, spec_.spacingToOtherTypes)))
                return false;
            if (spec_.avoidPlayerStart) {
                // Starting the certain zone 1/fade tiles early makes the chance reach zero exactly
                // at avoid_player_start_areas. At d = avoid, the chance is 1 − (1/fade)·fade = 0.
                const double certain = *spec_.avoidPlayerStart - 1.0 / guess::kAvoidStartFadePerTile;
                if (starts_.Refuses(ctx_, t, certain, guess::kAvoidStartFadePerTile))
                    return false;
            }
            return true;
        }

        template <typename Fn>
        bool AnyWithin(int t, int r, Fn &&fn) const
        {
            // Capping the radius at the map side bounds the budget charge for oversized script
            // distances.
            r = std::min(r, ctx_.side);
            // The whole square is charged up front, even though the scan may stop at the first
            // hit.
            ctx_.budget.Check(static_cast<std::uint64_t>(2 * r + 1) * static_cast<std::uint64_t>(2 * r + 1));
            const int x = t % ctx_.side, y = t / ctx_.side;
            for (int yy = std::max(0, y - r); yy <= std::min(ctx_.side - 1, y + r); ++yy)
                for (int xx = std::max(0, x - r); xx <= std::min(ctx_.side - 1, x + r); ++xx)
                    if (fn(static_cast<std::size_t>(ctx_.Index(xx, yy))))
                        return true;
            return false;
        }

        bool OnlyOwnOrBaseWithin(int t, int r) const
        {
            return !AnyWithin(t, r, [&](std::size_t n) {
                const int terrain = ctx_.map.terrain[n];
                return (terrain != base_ && terrain != spec_.terrain) || ctx_.map.cliff[n];
            });
        }

        bool TerrainWithin(int t, int terrain, int r) const
        {
            return AnyWithin(t, r, [&](std::size_t n) { return ctx_.map.terrain[n] == terrain; });
        }

        bool FlatWithin(int t, int r) const
        {
            const int h = ctx_.map.height[static_cast<std::size_t>(t)];
            return !AnyWithin(t, r, [&](std::size_t n) { return ctx_.map.height[n] != h; });
        }

        GenerationContext &ctx_;
        const TerrainSpec &spec_;
        const StartAreas &starts_;
        int base_;
    };

    bool TouchesWater(const GenerationContext &ctx, int x, int y)
    {
        // Checks the 3×3 block, including the tile itself. Off-map neighbours are skipped, so a
        // map edge does not count as water.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ctx.Inside(x + dx, y + dy)
                    && TerrainTable::IsWater(ctx.map.terrain[static_cast<std::size_t>(ctx.Index(x + dx, y + dy))]))
                    return true;
        return false;
    }

    // Land that touches water becomes beach (ice next to water becomes icy shore);
    // forests and roads keep their terrain.
    void MakeBeaches(GenerationContext &ctx, const MapScript &script)
    {
        ctx.budget.At("beaches", {});
        ctx.budget.Check(9 * static_cast<std::uint64_t>(ctx.Tiles()));
        // Later terrain entries overwrite earlier ones for the same terrain id.
        std::unordered_map<int, int> beachOf;  // the last beach_terrain given for a terrain
        for (const TerrainSpec &spec : script.terrains)
            if (spec.beachTerrain)
                beachOf[spec.terrain] = *spec.beachTerrain;
        // Changes are gathered first and applied after the sweep, so every tile is judged against
        // the terrain as it was before any beach was laid.
        std::vector<std::pair<int, int>> changes;
        for (int y = 0; y < ctx.side; ++y)
            for (int x = 0; x < ctx.side; ++x) {
                const int terrain = ctx.map.terrain[static_cast<std::size_t>(ctx.Index(x, y))];
                if (!TerrainTable::TakesBeach(terrain) || !TouchesWater(ctx, x, y))
                    continue;
                const auto own = beachOf.find(terrain);
                // A script's own beach_terrain for this land terrain overrides the table's coast
                // choice.
                changes.emplace_back(ctx.Index(x, y), own != beachOf.end() ? own->second : TerrainTable::CoastFor(terrain));
            }
        for (const auto &[t, beach] : changes)
            ctx.map.terrain[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(beach);
    }

    // Ground under cliffs that no patch took gets its terrain back.
    void RevertUnderCliffs(GenerationContext &ctx)
    {
        for (const auto &[t, terrain] : ctx.underCliffs) {
            std::int16_t &now = ctx.map.terrain[static_cast<std::size_t>(t)];
            // A tile that a patch has taken keeps the patch's terrain; only tiles still holding
            // the marker are restored.
            if (now == TerrainTable::kUnderCliffs)
                now = terrain;
        }
        // Clearing the list ensures the saved terrains are not applied a second time.
        ctx.underCliffs.clear();
    }

}  // namespace

void TerrainGenerator::Run(GenerationContext &ctx, const MapScript &script)
{
    const StartAreas starts(ctx);
    for (const TerrainSpec &spec : script.terrains)
        Patch(ctx, spec, starts).Run();
    RevertUnderCliffs(ctx);
    if (guess::kBeachOnCoasts && script.landSection)
        MakeBeaches(ctx, script);
}

}  // namespace preview
