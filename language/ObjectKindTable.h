#pragma once

#include <cstdint>
#include <span>

namespace rms {

// What an object is, for the map preview's placement rules and legend.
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
    Marker,  // invisible: reserves tiles or carries a second object
};

// The kind and footprint of one object id (object-kinds table); ids in no
// row are ordinary units of one tile.
struct ObjectKindInfo {
    int id = 0;
    ObjectKind kind = ObjectKind::Unit;
    int footprint = 1;  // side of the square the object covers
};

namespace tables {

    // Generated from language/data/object-kinds.tsv, sorted by id.
    std::span<const ObjectKindInfo> ObjectKinds();
    // The object-kinds row of an object id, or null.
    const ObjectKindInfo *FindObjectKind(int id);

}  // namespace tables
}  // namespace rms
