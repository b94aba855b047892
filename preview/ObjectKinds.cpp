#include "preview/ObjectKinds.h"

#include <algorithm>
#include <unordered_map>

namespace preview {
namespace {

    using enum ObjectKind;

    constexpr ObjectKindInfo kKinds[] = {
        {TownCentre, "Town centre", 0xffffff, Ground::Land, true, true},
        {Villager, "Villager", 0xffffff, Ground::Land, true, true},
        {Scout, "Scout", 0xffffff, Ground::Land, true, true},
        {King, "King", 0xffffff, Ground::Land, true, true},
        {Building, "Building", 0xffffff, Ground::Land, true, true},
        {Wall, "Wall", 0xffffff, Ground::Land, true, true},
        {Unit, "Other object", 0xd0d0d0, Ground::Land, true, true},
        {Gold, "Gold", 0xffd21e, Ground::Land, false, true},
        {Stone, "Stone", 0x9a9a9a, Ground::Land, false, true},
        {Forage, "Forage", 0xd23cd2, Ground::Land, false, true},
        {Herdable, "Herdable", 0xfafafa, Ground::Land, false, true},
        {Huntable, "Huntable", 0xc8a064, Ground::Land, false, true},
        {Boar, "Boar", 0x6a3a1a, Ground::Land, false, true},
        {Predator, "Predator", 0xe02020, Ground::Land, false, true},
        {Fish, "Fish", 0x30e0e0, Ground::Water, false, true},
        {Relic, "Relic", 0xffffff, Ground::Land, false, true},
        {Tree, "Tree", 0x1a3a12, Ground::Land, false, true},
        {Decoration, "Decoration", 0x000000, Ground::Any, false, false},
    };

    struct NameRow {
        std::string_view name;  // an object constant of the language tables
        ObjectKind kind;
        int footprint;
    };

    // Objects the preview tells apart; every other name is an ordinary unit.
    constexpr NameRow kNames[] = {
        {"TOWN_CENTER", TownCentre, 4},
        {"TOWN_CENTER_C", TownCentre, 4},
        {"TOWN_CENTER_F", TownCentre, 4},
        {"TOWN_CENTER_I", TownCentre, 4},
        {"VILLAGER", Villager, 1},
        {"SCOUT", Scout, 1},
        {"SCOUT_CAVALRY", Scout, 1},
        {"KING", King, 1},
        {"CASTLE", Building, 4},
        {"HOUSE", Building, 2},
        {"MILL", Building, 2},
        {"LUMBER_CAMP", Building, 2},
        {"MINING_CAMP", Building, 2},
        {"BARRACKS", Building, 3},
        {"MONASTERY", Building, 3},
        {"MARKET", Building, 4},
        {"WONDER", Building, 5},
        {"DOCK", Building, 3},
        {"OUTPOST", Building, 1},
        {"WATCH_TOWER", Building, 1},
        {"GUARD_TOWER", Building, 1},
        {"KEEP", Building, 1},
        {"BOMBARD_TOWER", Building, 1},
        {"FARM", Building, 3},
        {"PALISADE_WALL", Wall, 1},
        {"STONE_WALL", Wall, 1},
        {"FORTIFIED_WALL", Wall, 1},
        {"WALL", Wall, 1},
        {"GOLD", Gold, 1},
        {"GOLD_MINE", Gold, 1},
        {"STONE", Stone, 1},
        {"STONE_MINE", Stone, 1},
        {"FORAGE", Forage, 1},
        {"FORAGE_BUSH", Forage, 1},
        {"DLC_ORANGEBUSH", Forage, 1},
        {"PINEAPPLE_BUSH", Forage, 1},
        {"SHEEP", Herdable, 1},
        {"TURKEY", Herdable, 1},
        {"DLC_COW", Herdable, 1},
        {"DLC_COW_B", Herdable, 1},
        {"DLC_COW_C", Herdable, 1},
        {"DLC_COW_D", Herdable, 1},
        {"DLC_GOAT", Herdable, 1},
        {"DLC_PIG", Herdable, 1},
        {"DLC_LLAMA", Herdable, 1},
        {"DLC_WATERBUFFALO", Herdable, 1},
        {"DLC_GOOSE", Herdable, 1},
        {"LLAMA_B", Herdable, 1},
        {"DEER", Huntable, 1},
        {"DLC_ZEBRA", Huntable, 1},
        {"DLC_OSTRICH", Huntable, 1},
        {"GAZELLE", Huntable, 1},
        {"DLC_IBEX", Huntable, 1},
        {"WILD_ALPACA", Huntable, 1},
        {"GUANACO", Huntable, 1},
        {"CAPYBARA", Huntable, 1},
        {"ARCTIC_HARE", Huntable, 1},
        {"BOAR", Boar, 1},
        {"WILD_BOAR", Boar, 1},
        {"JAVELINA", Boar, 1},
        {"ELEPHANT", Boar, 1},
        {"DLC_ELEPHANT", Boar, 1},
        {"DLC_RHINO", Boar, 1},
        {"IRON_BOAR", Boar, 1},
        {"TAPIR", Boar, 1},
        {"WOLF", Predator, 1},
        {"JAGUAR", Predator, 1},
        {"DLC_LION", Predator, 1},
        {"DLC_TIGER", Predator, 1},
        {"DLC_BEAR", Predator, 1},
        {"DLC_CROCODILE", Predator, 1},
        {"DLC_KOMODO", Predator, 1},
        {"DLC_SNOWLEOPARD", Predator, 1},
        {"ARCTIC_WOLF", Predator, 1},
        {"DIRE_WOLF", Predator, 1},
        {"RABID_WOLF", Predator, 1},
        {"BLACK_BEAR", Predator, 1},
        {"BLACK_PANTHER", Predator, 1},
        {"POLAR_BEAR", Predator, 1},
        {"ARABIAN_WOLF", Predator, 1},
        {"CAIMAN", Predator, 1},
        {"FISH", Fish, 1},
        {"SHORE_FISH", Fish, 1},
        {"FISH_DORADO", Fish, 1},
        {"FISH_PERCH", Fish, 1},
        {"FISH_SALMON", Fish, 1},
        {"FISH_SNAPPER", Fish, 1},
        {"FISH_TUNA", Fish, 1},
        {"DORADO", Fish, 1},
        {"SALMON", Fish, 1},
        {"SNAPPER", Fish, 1},
        {"TUNA", Fish, 1},
        {"MARLIN1", Fish, 1},
        {"MARLIN2", Fish, 1},
        {"GREAT_FISH_MARLIN", Fish, 1},
        {"GREAT_FISH_MARLIN2", Fish, 1},
        {"OYSTERS", Fish, 1},
        {"DLC_BOXTURTLE", Fish, 1},
        {"RELIC", Relic, 1},
        {"HAWK", Decoration, 1},
        {"MACAW", Decoration, 1},
        {"DLC_VULTURE", Decoration, 1},
        {"DLC_STORK", Decoration, 1},
        {"FLAMINGO", Decoration, 1},
        {"CONDOR", Decoration, 1},
        {"FLOWERS_1", Decoration, 1},
        {"FLOWERS_2", Decoration, 1},
        {"FLOWERS_3", Decoration, 1},
        {"FLOWERS_4", Decoration, 1},
        {"PLANT", Decoration, 1},
        {"PLANTS", Decoration, 1},
        {"ROCK", Decoration, 1},
        {"SKELETON", Decoration, 1},
        {"CRACKS", Decoration, 1},
    };

    // Names with one of these endings are trees (OAKTREE, PINE_FOREST_TREE, ...).
    constexpr std::string_view kTreeEndings[] = {"TREE", "TREEE", "_STUMP", "TREE1"};
    constexpr std::string_view kTreePrefixes[] = {"TREE"};

}  // namespace

ObjectKind ObjectKinds::KindOf(std::string_view objectName)
{
    static const std::unordered_map<std::string_view, ObjectKind> byName = [] {
        std::unordered_map<std::string_view, ObjectKind> map;
        for (const NameRow &row : kNames)
            map.emplace(row.name, row.kind);
        return map;
    }();
    if (const auto it = byName.find(objectName); it != byName.end())
        return it->second;
    for (std::string_view ending : kTreeEndings)
        if (objectName.ends_with(ending))
            return Tree;
    for (std::string_view prefix : kTreePrefixes)
        if (objectName.starts_with(prefix))
            return Tree;
    return Unit;
}

const ObjectKindInfo &ObjectKinds::Info(ObjectKind kind)
{
    return kKinds[static_cast<int>(kind)];
}

std::span<const ObjectKindInfo> ObjectKinds::All()
{
    return kKinds;
}

int ObjectKinds::Footprint(std::string_view objectName)
{
    const auto it = std::find_if(std::begin(kNames), std::end(kNames),
                                 [&](const NameRow &row) { return row.name == objectName; });
    return it == std::end(kNames) ? 1 : it->footprint;
}

}  // namespace preview
