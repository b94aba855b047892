#pragma once

#include "language/LanguageTables.h"

#include <string>

namespace preview {

// What a terrain id is to the preview, from the terrain-ids table: every id
// the game has, named or reached only through #const. Ids beyond the table
// are walkable land of no known family.
class TerrainTable {
public:
    // The terrain the game lays under cliffs while terrains are made.
    static constexpr int kUnderCliffs = 16;

    static bool Known(int terrainId);
    static rms::TerrainFamily Family(int terrainId);  // Special for unknown ids
    // The first constant that carries the id, else the table's label, else
    // "terrain N": one name per terrain, for tooltips and statistics.
    static std::string Name(int terrainId);
    static bool IsWater(int terrainId);  // ships can sail it
    static bool IsForest(int terrainId);
    static bool IsWalkable(int terrainId);  // neither water nor forest
    // Dry land that turns to beach where it meets water (not beaches,
    // shallows, forests, roads, farms or special terrains).
    static bool TakesBeach(int terrainId);
    // The beach used where a land terrain of this id meets water.
    static int CoastFor(int terrainId);
};

}  // namespace preview
