#pragma once

#include <cstdint>
#include <string_view>

namespace preview {

// What a terrain is to the generator: where objects may stand, what is water.
enum class TerrainClass : std::uint8_t {
    Land,
    Water,
    Shallow,
    Beach,
    Forest,
    Road,
    Ice
};

struct TerrainLook {
    TerrainClass cls = TerrainClass::Land;
    std::uint32_t rgb = 0x6a9a3a;  // colour on the map, 0xRRGGBB
    bool known = false;  // false: the id is in no row of the table
};

// The terrain table: class and colour per terrain constant, looked up by id.
class TerrainTable {
public:
    static const TerrainLook &Look(int terrainId);
    // The first table name with that id, for tooltips and statistics.
    static std::string_view Name(int terrainId);
    static bool IsWater(int terrainId);  // deep or ordinary water, not shallows
    static bool IsWalkable(int terrainId);  // land, beach, shallows, roads, ice
    static bool IsForest(int terrainId);
    // The beach used where a land terrain of this id meets water.
    static int CoastFor(int terrainId);
};

}  // namespace preview
