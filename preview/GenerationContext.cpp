/*
 * Builds the shared generation state and refills its per-tile arrays for a new map size. TeamOf
 * maps players to teams, and Problem records warnings on the result.
 */
#include "preview/GenerationContext.h"

namespace preview {

GenerationContext::GenerationContext(PreviewResult &result, const PreviewSettings &s)
    : map(result)
    , settings(s)
    , rng(s.seed)
    , budget(s.budgetMs, s.stop)
{
}

int GenerationContext::TeamOf(int player) const
{
    // Example: player 3 with no positive lobby team gets team 103.
    const std::size_t i = static_cast<std::size_t>(player - 1);
    if (i < settings.teams.size() && settings.teams[i] > 0)
        return settings.teams[i];
    return 100 + player;  // alone: a team of one that no lobby team shares
}

void GenerationContext::Problem(rms::Severity severity, const SourceRef &source,
                                std::string message)
{
    map.problems.push_back({severity, source, std::move(message)});
}

void GenerationContext::Reset(int newSide, int terrain)
{
    side = newSide;
    map.side = newSide;
    const std::size_t n = static_cast<std::size_t>(Tiles());
    // Every per-tile array is refilled to the new size, so nothing from the previous map remains.
    map.terrain.assign(n, static_cast<std::int16_t>(terrain));
    map.height.assign(n, 0);
    map.cliff.assign(n, 0);
    map.landOf.assign(n, -1);
    zone.assign(n, kFreeZone);
    occupied.assign(n, 0);
    waterAfterLands.assign(n, 0);
    clumps.marks.assign(n, {});
    // order restarts as the identity permutation and round as 0. The grower increments round
    // before use, so the zeroed stamps match no round.
    clumps.order.resize(n);
    for (std::size_t t = 0; t < n; ++t)
        clumps.order[t] = static_cast<int>(t);
    clumps.round = 0;
}

}  // namespace preview
