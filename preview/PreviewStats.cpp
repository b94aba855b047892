/*
 * PreviewStats::Of turns a finished PreviewResult into figures that can be compared with the
 * script. It tallies tiles per terrain id and turns the counts into shares keyed by terrain name.
 * It copies each land's figures along with the source line of its command, and counts objects both
 * overall and per owner. It also builds a text mask with one row per map row.
 */
#include "preview/PreviewStats.h"

#include "preview/TerrainTable.h"

namespace preview {

PreviewStats PreviewStats::Of(const PreviewResult &result)
{
    PreviewStats stats;
    stats.side = result.side;
    // An ordered map from terrain id to tile count; names are only looked up after counting, once
    // per distinct id.
    std::map<int, int> tiles;
    for (std::int16_t terrain : result.terrain)
        ++tiles[terrain];
    // Dividing by 1 for an empty map avoids a division by zero; no shares are added in that case
    // anyway.
    const double total = result.terrain.empty() ? 1.0 : static_cast<double>(result.terrain.size());
    for (const auto &[terrain, count] : tiles) {
        // Adds rather than assigns, so several ids that share one name pool their shares: 30 tiles
        // out of 100 gives 0.3.
        stats.terrainShare[TerrainTable::Name(terrain)] += count / total;
    }
    for (const LandResult &land : result.lands) {
        const int line = land.command < static_cast<int>(result.script.lands.size())
                             ? static_cast<int>(result.script.lands[static_cast<std::size_t>(land.command)].source.line) + 1
                             : 0;
        stats.lands.push_back({land.command, line, land.player, land.asked, land.tiles, land.origin});
    }
    for (const PlacedObject &object : result.objects) {
        ++stats.objectCounts[object.name];
        ++stats.objectsByPlayer[object.owner][object.name];
    }
    stats.players = result.players;
    for (std::size_t row = 0; row < result.terrain.size(); row += static_cast<std::size_t>(result.side)) {
        // Each row starts as all water ('.'), and every non-water tile in it is then marked '#'.
        std::string &tiles = stats.landMask.emplace_back(static_cast<std::size_t>(result.side), '.');
        for (std::size_t x = 0; x < tiles.size(); ++x)
            if (!TerrainTable::IsWater(result.terrain[row + x]))
                tiles[x] = '#';
    }
    return stats;
}

}  // namespace preview
