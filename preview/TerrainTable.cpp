#include "preview/TerrainTable.h"

#include "language/LanguageTables.h"

#include <array>
#include <unordered_map>

namespace preview {
namespace {

    struct TerrainRow {
        std::string_view name;  // a terrain constant of the language tables
        TerrainClass cls;
        std::uint32_t rgb;
    };

    using enum TerrainClass;

    // Colours by family: water blues, shallows light blue, beaches sand, grass
    // greens, forests dark green, desert tan, dirt brown, snow and ice white,
    // roads grey-brown. The first row of an id gives its name.
    constexpr TerrainRow kRows[] = {
        {"GRASS", Land, 0x5f9a34},
        {"WATER", Water, 0x2f64b4},
        {"BEACH", Beach, 0xe2cf8e},
        {"DIRT3", Land, 0xa98a52},
        {"SHALLOW", Shallow, 0x6fa8d8},
        {"LEAVES", Land, 0x7d8a3a},
        {"DIRT", Land, 0xb89a5c},
        {"GRASS3", Land, 0x6fa13c},
        {"FOREST", Forest, 0x24521c},
        {"DIRT2", Land, 0xa0854e},
        {"GRASS2", Land, 0x6a9c3a},
        {"PALM_DESERT", Forest, 0x5d6a2a},
        {"DESERT", Land, 0xd9c07c},
        {"BAOBAB", Forest, 0x3f5a22},
        {"JUNGLE", Forest, 0x1d4a1e},
        {"BAMBOO", Forest, 0x3b6a24},
        {"PINE_FOREST", Forest, 0x1f4a2c},
        {"SNOW_FOREST", Forest, 0x4a6a5a},
        {"DEEP_WATER", Water, 0x1d4690},
        {"MED_WATER", Water, 0x25559f},
        {"ROAD", Road, 0x9c8468},
        {"ROAD2", Road, 0x8c7860},
        {"SNOW", Ice, 0xeef2f6},
        {"DIRT_SNOW", Ice, 0xd4d2c8},
        {"GRASS_SNOW", Ice, 0xc4d4bc},
        {"ICE", Ice, 0xd8e8f4},
        {"ICYSHORE", Beach, 0xcfdce6},
        {"CRACKEDIT", Land, 0x9a8a6a},
        {"ACACIA_FOREST", Forest, 0x5a6a28},
        {"DLC_ROCK", Land, 0x8a8a84},
        {"DLC_DIRT4", Land, 0xa88e5e},
        {"DLC_DRYROAD", Road, 0xb09a74},
        {"DLC_MOORLAND", Land, 0x7a8a4a},
        {"DLC_CRACKED", Land, 0xa8946a},
        {"DLC_QUICKSAND", Land, 0xc8b07a},
        {"DLC_BLACK", Land, 0x202020},
        {"DLC_DRAGONFOREST", Forest, 0x2a4a24},
        {"DLC_BAOBABFOREST", Forest, 0x4a5e26},
        {"DLC_BEACH2", Beach, 0xd8c488},
        {"DLC_BEACH3", Beach, 0xcdbb84},
        {"DLC_BEACH4", Beach, 0xc6b480},
        {"DLC_MANGROVESHALLOW", Shallow, 0x5f9aa0},
        {"DLC_MANGROVEFOREST", Forest, 0x2a5234},
        {"DLC_RAINFOREST", Forest, 0x18441c},
        {"DLC_WATER4", Water, 0x2c6aa8},
        {"DLC_WATER5", Water, 0x2a5c98},
        {"DLC_NEWSHALLOW", Shallow, 0x74b0dc},
        {"DLC_JUNGLEGRASS", Land, 0x4f8c30},
        {"DLC_JUNGLEROAD", Road, 0x8a7a58},
        {"DLC_JUNGLELEAVES", Land, 0x6a7c34},
        {"DLC_REEDSBEACH", Beach, 0xbfb87c},
        {"DLC_DRYGRASS", Land, 0x9aa04a},
        {"DLC_BOGLAND", Land, 0x5a6a3a},
        {"DLC_DESERTGRAVEL", Land, 0xc8b486},
        {"DLC_ROADGRAVEL", Road, 0xa09480},
        {"DLC_FORESTAUTUMN", Forest, 0x6a4a1c},
        {"DLC_FORESTSNOWAUTUMN", Forest, 0x7a6a4a},
        {"DLC_FORESTDEAD", Forest, 0x4a3e2a},
        {"DLC_WETBEACH", Beach, 0xc0ae78},
        {"DLC_GRAVELBEACH", Beach, 0xb0a68c},
        {"DLC_WETROCKBEACH", Beach, 0xa89c84},
        {"BIRCH_FOREST", Forest, 0x3a5a2a},
        {"MUDDY_SHALLOW", Shallow, 0x7a9a8a},
        {"PALM_GRASS_FOREST", Forest, 0x3a6228},
        {"LUSH_BAMBOO_FOREST", Forest, 0x2c6a22},
        {"YELLOW_SHALLOW_WATER", Shallow, 0x9ab88a},
        {"YELLOW_SHALLOW", Shallow, 0xa4bc8a},
        {"YELLOW_DEEP_WATER", Water, 0x4a7a6a},
        {"GRASS_FLOWERS_1", Land, 0x6aa440},
        {"GRASS_FLOWERS_2", Land, 0x72a444},
        {"SNOW_SOFT", Ice, 0xe8eef2},
        {"SNOW_SOFT_LIGHT", Ice, 0xdfe6e0},
        {"SNOW_SOFT_STRONG", Ice, 0xf4f8fa},
        {"ICE_SOFT", Ice, 0xd0e2f0},
        {"SOUTH_AMERICAN_FOREST", Forest, 0x1e4e22},
        {"BLACK_WALKABLE", Land, 0x262626},
        {"WEEDS_WATER", Shallow, 0x4f8a8a},
        {"MEDITERRANEAN_FOREST", Forest, 0x3e5a26},
    };

    // Unknown ids get a stable colour of their own so that they stand out.
    constexpr std::uint32_t kUnknownRgb = 0xc040c0;

    struct ById {
        std::unordered_map<int, TerrainLook> looks;
        std::unordered_map<int, std::string_view> names;
    };

    const ById &Table()
    {
        static const ById table = [] {
            ById t;
            for (const TerrainRow &row : kRows) {
                const rms::ConstantInfo *info = rms::tables::FindConstant(row.name);
                if (!info)
                    continue;
                const int id = static_cast<int>(info->value);
                t.looks.try_emplace(id, TerrainLook{row.cls, row.rgb, true});
                t.names.try_emplace(id, row.name);
            }
            return t;
        }();
        return table;
    }

    int IdOf(std::string_view name)
    {
        const rms::ConstantInfo *info = rms::tables::FindConstant(name);
        return info ? static_cast<int>(info->value) : 0;
    }

}  // namespace

const TerrainLook &TerrainTable::Look(int terrainId)
{
    static const TerrainLook unknown{TerrainClass::Land, kUnknownRgb, false};
    const auto &looks = Table().looks;
    const auto it = looks.find(terrainId);
    return it == looks.end() ? unknown : it->second;
}

std::string_view TerrainTable::Name(int terrainId)
{
    const auto &names = Table().names;
    const auto it = names.find(terrainId);
    return it == names.end() ? std::string_view{} : it->second;
}

bool TerrainTable::IsWater(int terrainId)
{
    return Look(terrainId).cls == TerrainClass::Water;
}

bool TerrainTable::IsWalkable(int terrainId)
{
    const TerrainClass cls = Look(terrainId).cls;
    return cls != TerrainClass::Water && cls != TerrainClass::Forest;
}

bool TerrainTable::IsForest(int terrainId)
{
    return Look(terrainId).cls == TerrainClass::Forest;
}

int TerrainTable::CoastFor(int terrainId)
{
    static const int beach = IdOf("BEACH");
    static const int icyShore = IdOf("ICYSHORE");
    return Look(terrainId).cls == TerrainClass::Ice ? icyShore : beach;
}

}  // namespace preview
