/*
 * Answers what a terrain id is by looking up its row in the language's terrain-id table. An id
 * with no row is unknown, of the Special family, neither water nor forest, and so counts as
 * walkable. The beach rules build on these answers.
 */
#include "preview/TerrainTable.h"

#include "language/LanguageIds.h"

namespace preview {
namespace {

    using rms::TerrainFamily;

    const rms::TerrainIdInfo *Row(int terrainId)
    {
        return rms::tables::FindTerrainId(terrainId);
    }

}  // namespace

bool TerrainTable::Known(int terrainId)
{
    return Row(terrainId) != nullptr;
}

TerrainFamily TerrainTable::Family(int terrainId)
{
    const rms::TerrainIdInfo *row = Row(terrainId);
    // Unknown ids fall back to Special.
    return row ? row->family : TerrainFamily::Special;
}

std::string TerrainTable::Name(int terrainId)
{
    const rms::TerrainIdInfo *row = Row(terrainId);
    // An id with no row is named by its number, for example "terrain 123".
    if (!row)
        return "terrain " + std::to_string(terrainId);
    // predefined holds comma-separated constant names, and only the part before the first comma is
    // kept: "A,B" gives "A". With no comma, the whole text is kept; if it is empty, the row's own
    // label is used.
    const std::string_view first = row->predefined.substr(0, row->predefined.find(','));
    return std::string(first.empty() ? row->name : first);
}

bool TerrainTable::IsWater(int terrainId)
{
    const rms::TerrainIdInfo *row = Row(terrainId);
    return row && row->water != rms::TerrainWater::No;
}

bool TerrainTable::IsForest(int terrainId)
{
    const rms::TerrainIdInfo *row = Row(terrainId);
    return row && row->forest;
}

bool TerrainTable::IsWalkable(int terrainId)
{
    return !IsWater(terrainId) && !IsForest(terrainId);
}

bool TerrainTable::TakesBeach(int terrainId)
{
    // Walkability is checked before the family, so water and forest terrains never take beach even
    // when their family is listed below.
    if (!IsWalkable(terrainId))
        return false;
    switch (Family(terrainId)) {
    case TerrainFamily::Grass:
    case TerrainFamily::Dirt:
    case TerrainFamily::Underbrush:
    case TerrainFamily::Desert:
    case TerrainFamily::Ice:
    case TerrainFamily::Snow:
    case TerrainFamily::Rock:
    case TerrainFamily::Swamp:
        return true;
    default:
        return false;
    }
}

int TerrainTable::CoastFor(int terrainId)
{
    const TerrainFamily family = Family(terrainId);
    // Ice and snow meet water with icy shore; every other family, including unknown ids, gets
    // plain beach.
    return family == TerrainFamily::Ice || family == TerrainFamily::Snow ? rms::ids::terrain::ICYSHORE
                                                                         : rms::ids::terrain::BEACH;
}

}  // namespace preview
