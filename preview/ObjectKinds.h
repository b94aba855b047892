#pragma once

#include "language/ObjectKindTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace preview {

using rms::ObjectKind;

// Where an object of a kind may stand.
enum class Ground : std::uint8_t {
    Land,
    Water,
    Any
};

struct ObjectKindLook {
    ObjectKind kind;
    std::string_view label;  // legend text
    std::uint32_t rgb;  // fill colour of a gaia object's mark; player objects take the player's colour
    Ground ground;
    bool playerOwned;  // owned by the player when placed for every player
    bool shown;  // drawn on the map (birds, decorations and markers are not)
};

// Objects by the id a script's name resolves to: kind and footprint from the
// object-kinds table, placement and look by kind.
class ObjectKinds {
public:
    static ObjectKind KindOf(int objectId);
    // Side of the square an object covers (a town centre covers 4 by 4).
    static int Footprint(int objectId);
    static const ObjectKindLook &Look(ObjectKind kind);
    static std::span<const ObjectKindLook> All();
    // The first object constant with that id, or "object N" for ids no
    // constant carries: one name per object however the script spelt it.
    static std::string Name(int objectId);
};

}  // namespace preview
