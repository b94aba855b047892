/*
 * Maps script object ids to a kind, a footprint and a display name, and maps each kind to its
 * legend look. KindOf and Footprint look the id up in the object-kinds table. Ids missing from
 * that table fall back to Unit and a one-tile square. Look indexes a constant table directly by
 * kind. Name builds its id-to-name map once, on the first call, from the object constants.
 */
#include "preview/ObjectKinds.h"

#include "language/LanguageTables.h"

#include <unordered_map>

namespace preview {
namespace {

    using enum ObjectKind;

    // Gaia colours stay apart from the player palette (render/PlayerColours).
    constexpr ObjectKindLook kLooks[] = {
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
        {Marker, "Marker", 0x000000, Ground::Any, false, false},
    };
    // Look indexes this array by the kind's numeric value, so the rows must follow the enum's
    // order; the assert checks only the count, taking Marker as the last kind.
    static_assert(std::size(kLooks) == static_cast<std::size_t>(Marker) + 1, "one look per object kind");

}  // namespace

ObjectKind ObjectKinds::KindOf(int objectId)
{
    const rms::ObjectKindInfo *info = rms::tables::FindObjectKind(objectId);
    // An id the table does not know is treated as a generic object and shown as "Other object".
    return info ? info->kind : Unit;
}

int ObjectKinds::Footprint(int objectId)
{
    const rms::ObjectKindInfo *info = rms::tables::FindObjectKind(objectId);
    // Unknown ids cover a single tile.
    return info ? info->footprint : 1;
}

const ObjectKindLook &ObjectKinds::Look(ObjectKind kind)
{
    return kLooks[static_cast<int>(kind)];
}

std::span<const ObjectKindLook> ObjectKinds::All()
{
    return kLooks;
}

std::string ObjectKinds::Name(int objectId)
{
    // A function-local static, so the map is built on the first call only, and that initialisation
    // is thread-safe in C++11 and later.
    static const std::unordered_map<int, std::string_view> names = [] {
        std::unordered_map<int, std::string_view> map;
        // try_emplace keeps the first constant seen for a value, so a later constant with the same
        // id never replaces its name.
        for (const rms::ConstantInfo &c : rms::tables::Constants())
            if (c.kind == rms::ConstantKind::Object)
                map.try_emplace(static_cast<int>(c.value), c.name);
        return map;
    }();
    const auto it = names.find(objectId);
    // An id with no constant, such as 1234, comes back as "object 1234".
    return it != names.end() ? std::string(it->second) : "object " + std::to_string(objectId);
}

}  // namespace preview
