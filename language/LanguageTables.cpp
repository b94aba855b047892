/*
 * Maps argument and constant kinds to the names the tables use, and looks names and ids up in the
 * generated tables. Each name lookup asks the shared NameIndex::Instance() for the word's entry
 * and returns only the pointer for its own category. Token ids are found by binary search over
 * TokenIds(), and terrain ids by indexing TerrainIds() directly.
 */
#include "language/LanguageTables.h"

#include "language/NameIndex.h"

#include <algorithm>
#include <array>

namespace rms {
namespace {

    // Indexed by the ArgKind value, so the order must follow the enum exactly and the size must
    // equal its member count: ArgKind::Value, the 19th member, maps to index 18, "value".
    constexpr std::array<std::string_view, 19> kArgKindNames = {
        "int", "terrain", "object", "object_or_class", "class", "effect", "effect_target", "effect_param",
        "resource", "map_type", "civilization", "cliff_type", "color_correction", "water_definition",
        "assign_target", "name", "label", "file", "value"};

    // Same rule for ConstantKind: ConstantKind::Technology, the 15th member, reads index 14.
    constexpr std::array<std::string_view, 15> kConstantKindNames = {
        "terrain", "object", "class", "effect", "attribute", "resource", "map_type", "civilization",
        "cliff_type", "color_correction", "water_definition", "assign_target", "player_data", "string_id",
        "technology"};

}  // namespace

std::string_view ArgKindName(ArgKind kind)
{
    return kArgKindNames[static_cast<std::size_t>(kind)];
}
std::string_view ConstantKindName(ConstantKind kind)
{
    return kConstantKindNames[static_cast<std::size_t>(kind)];
}

namespace tables {

    const SectionInfo *FindSection(std::string_view name)
    {
        // One entry serves every category, so a name that exists only as, say, a constant still
        // yields an entry here, and the section pointer is then null.
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->section : nullptr;
    }

    const CommandInfo *FindCommand(std::string_view name)
    {
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->command : nullptr;
    }

    const AttributeInfo *FindAttribute(std::string_view name)
    {
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->attribute : nullptr;
    }

    const ConstantInfo *FindConstant(std::string_view name)
    {
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->constant : nullptr;
    }

    const LabelInfo *FindLabel(std::string_view name)
    {
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->label : nullptr;
    }

    const KeywordInfo *FindKeyword(std::string_view name)
    {
        const NameEntry *entry = NameIndex::Instance().Find(name);
        return entry ? entry->keyword : nullptr;
    }

    std::string_view FindTokenName(int id)
    {
        // lower_bound requires ascending ids; an id absent from the table, or past the last one,
        // yields an empty view rather than a neighbour's name.
        const std::span<const TokenIdInfo> ids = TokenIds();  // sorted by id
        const auto found = std::lower_bound(ids.begin(), ids.end(), id,
                                            [](const TokenIdInfo &info, int value) { return info.id < value; });
        return found != ids.end() && found->id == id ? found->name : std::string_view();
    }

    const TerrainIdInfo *FindTerrainId(int id)
    {
        const std::span<const TerrainIdInfo> terrains = TerrainIds();
        // Relies on TerrainIds()[id].id == id; negative ids and ids at or past the end give null,
        // so callers need not range-check first.
        return id >= 0 && static_cast<std::size_t>(id) < terrains.size() ? &terrains[static_cast<std::size_t>(id)]
                                                                         : nullptr;
    }

}  // namespace tables
}  // namespace rms
