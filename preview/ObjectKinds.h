#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace preview {

// What an object is, for placement rules, ownership and the map's legend.
enum class ObjectKind : std::uint8_t {
    TownCentre,
    Villager,
    Scout,
    King,
    Building,
    Wall,
    Unit,
    Gold,
    Stone,
    Forage,
    Herdable,
    Huntable,
    Boar,
    Predator,
    Fish,
    Relic,
    Tree,
    Decoration,
};

// Where an object of a kind may stand.
enum class Ground : std::uint8_t {
    Land,
    Water,
    Any
};

struct ObjectKindInfo {
    ObjectKind kind;
    std::string_view label;  // legend text
    std::uint32_t rgb;  // mark colour; player objects take the player's colour
    Ground ground;
    bool playerOwned;  // owned by the player when placed for every player
    bool shown;  // drawn on the map (birds and decorations are not)
};

class ObjectKinds {
public:
    // The kind of an object constant by its name; Unit for names in no row.
    static ObjectKind KindOf(std::string_view objectName);
    static const ObjectKindInfo &Info(ObjectKind kind);
    static std::span<const ObjectKindInfo> All();
    // Side of the square an object covers (a town centre covers 4 by 4).
    static int Footprint(std::string_view objectName);
};

}  // namespace preview
