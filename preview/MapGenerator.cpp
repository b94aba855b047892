/*
 * Runs the generation passes over one shared context in a fixed order, skipping each pass the
 * script gives nothing to, and records player starts after the land pass. Settings are clamped
 * first, and a map size set by the script overrides the lobby side. A BudgetExceeded from any pass
 * ends the run: the result keeps what was built, is marked timed out and gets an error naming the
 * stage and the line.
 */
#include "preview/MapGenerator.h"

#include "preview/CliffGenerator.h"
#include "preview/ConnectionGenerator.h"
#include "preview/ElevationGenerator.h"
#include "preview/GenerationContext.h"
#include "preview/LandGenerator.h"
#include "preview/MapSizes.h"
#include "preview/ObjectGenerator.h"
#include "preview/TerrainGenerator.h"

#include <algorithm>

namespace preview {
namespace {

    // A player starts at the origin of the first land it owns in lands order, or else at a random
    // tile drawn from the context's random source.
    void RecordPlayers(GenerationContext &ctx)
    {
        for (int p = 1; p <= ctx.settings.players; ++p) {
            const auto it = std::find_if(ctx.map.lands.begin(), ctx.map.lands.end(),
                                         [&](const LandResult &land) { return land.player == p; });
            TilePos pos;
            if (it != ctx.map.lands.end())
                pos = it->origin;
            else  // without player lands, players start anywhere
                pos = {ctx.rng.Below(ctx.side), ctx.rng.Below(ctx.side)};
            // Players past the teams list get team 0; the team is stored as given, without
            // clamping.
            const int team = static_cast<std::size_t>(p - 1) < ctx.settings.teams.size()
                                 ? ctx.settings.teams[static_cast<std::size_t>(p - 1)]
                                 : 0;
            ctx.map.players.push_back({p, team, pos});
        }
    }

}  // namespace

PreviewResult MapGenerator::Generate(const MapScript &script, const PreviewSettings &settings)
{
    PreviewResult result;
    GenerateInto(result, script, settings);
    return result;
}

void MapGenerator::GenerateInto(PreviewResult &result, const MapScript &script, const PreviewSettings &settings)
{
    // Players go to 1..8 and the side to kMinSide..kMaxSide, so a side of 500 becomes 480; a map
    // size set by the script is clamped the same way.
    PreviewSettings clamped = settings;
    clamped.players = std::clamp(settings.players, 1, 8);
    clamped.side = std::clamp(settings.side, MapSizes::kMinSide, MapSizes::kMaxSide);
    if (script.setup.overrideMapSize)
        clamped.side = std::clamp(*script.setup.overrideMapSize, MapSizes::kMinSide, MapSizes::kMaxSide);
    // The passes read result.script, the copy held by the result.
    result.script = script;
    result.seed = clamped.seed;
    result.lobbyPlayers = clamped.players;
    GenerationContext ctx(result, clamped);
    // Every tile starts as the script's base terrain, or 0 when the script names none.
    ctx.Reset(clamped.side, script.baseTerrain.value_or(0));
    try {
        if (script.landSection)
            LandGenerator::Run(ctx, result.script);
        RecordPlayers(ctx);
        // Elevation also runs without its section when any land asks for a base elevation above 0.
        if (script.elevationSection || std::any_of(script.lands.begin(), script.lands.end(), [](const LandSpec &l) { return l.baseElevation > 0; }))
            ElevationGenerator::Run(ctx, result.script);
        if (script.cliffs.present)
            CliffGenerator::Run(ctx, result.script.cliffs);
        // The terrain pass also gives the ground under cliffs its terrain back.
        if (script.terrainSection || script.landSection || script.cliffs.present)
            TerrainGenerator::Run(ctx, result.script);
        if (script.connectionSection)
            ConnectionGenerator::Run(ctx, result.script);
        // Objects also run for a script that has lands but no object section.
        if (script.objectSection || script.landSection)
            ObjectGenerator::Run(ctx, result.script);
    } catch (const BudgetExceeded &) {
        result.timedOut = true;
        // Lands are recorded once they have all grown: a run stopped while
        // they grow has tiles marked with lands that it never recorded.
        for (std::int16_t &land : result.landOf)
            if (land >= static_cast<int>(result.lands.size()))
                land = -1;
        const SourceRef &where = ctx.budget.Source();
        const std::string line = where.end > where.begin ? " at line " + std::to_string(where.line + 1) : "";
        ctx.Problem(rms::Severity::Error, where,
                    "The preview used up its work budget (" + std::to_string(clamped.budgetMs) + " ms) in "
                        + std::string(ctx.budget.Stage()) + line + " and stopped there; the map is incomplete");
    }
}

bool PreviewResult::HasErrors() const
{
    return std::any_of(problems.begin(), problems.end(),
                       [](const PreviewProblem &p) { return p.severity == rms::Severity::Error; });
}

}  // namespace preview
