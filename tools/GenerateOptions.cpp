/*
 * Holds the fixed tables that describe the generator's command-line options, and hands them out as
 * read-only spans so parsing, help and --list all walk the same entries in the same order. Each
 * flag entry ties a name to a boolean field of GenerationSettings through a member pointer. Each
 * list entry ties a name to a ValueList and an int32 field, which is read and written as an index
 * into that list. The zone-mode words are built here as a ValueList over a local array, and
 * ZoneModeWords() exposes that list.
 */
#include "tools/GenerateOptions.h"

#include "generator/ValueLists.h"

#include <array>

namespace {

using S = GenerationSettings;

// The order here is the order in which the help and the option summary show the flags, because
// GenerateUsage iterates these spans as they stand.
constexpr FlagOption kFlagOptions[] = {
    {"avoid-edge", &S::m_bAvoidEdge, "keep the player lands away from the edges of the map"},
    {"birds", &S::m_bBirds, "add birds"},
    {"comments", &S::m_bComments, "add the instructional comments"},
    {"extra-resources", &S::m_bExtraResources, "add the extra resources by map size"},
    {"fish", &S::m_bFish, "add fish"},
    {"mix-water", &S::m_bMixWater, "add the water-mixing terrains"},
    {"regicide", &S::m_bRegicide, "add the regicide objects (king, castle, extra villagers)"},
    {"relics", &S::m_bRelics, "add relics"},
    {"standard-resources", &S::m_bStandardResources, "add the standard resources"},
    {"town-center", &S::m_bTownCenter, "add a town center for every player"},
    {"villagers", &S::m_bVillagers, "add the starting villagers and scout"},
    {"walls", &S::m_bWalls, "add walls around the player start areas"},
    {"wolves", &S::m_bWolves, "add wolves"},
};

// In the order of ZoneMode, so that a word's index is its mode number.
constexpr std::array<std::string_view, 4> kZoneModeWords{"own", "team", "shared", "random"};
// constinit forces constant initialization, so the list is ready before any dynamic initializer
// could reach it through ZoneModeWords().
constinit const ValueList kZoneModeList{kZoneModeWords};

// The distances are numbers themselves: "6" is the distance 6, which the list
// lacks, never the entry at index 6.
constexpr ListOption kListOptions[] = {
    {"base-terrain", "TERRAIN", &BaseTerrainList, &S::m_nBaseTerrain,
     "the terrain that first covers the whole map", "Base terrains", ListValue::TextOrIndex},
    {"player-terrain", "TERRAIN", &PlayerTerrainList, &S::m_nPlayerTerrain,
     "the terrain of the lands the players start on", "Player land terrains", ListValue::TextOrIndex},
    {"zone-mode", "MODE", &kZoneModeList, &S::m_nZoneMode,
     "how the player lands are grouped into zones", "Zone modes", ListValue::TextOrIndex},
    {"zone-distance", "DISTANCE", &ZoneDistanceList, &S::m_nZoneDistance,
     "the distance that separates player zones", "Zone distances", ListValue::TextOnly},
};

}  // namespace

// The spans view static arrays, so they stay valid for the whole run of the program.
std::span<const FlagOption> FlagOptions()
{
    return kFlagOptions;
}
std::span<const ListOption> ListOptions()
{
    return kListOptions;
}
const ValueList &ZoneModeWords()
{
    return kZoneModeList;
}
