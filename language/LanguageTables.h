#pragma once

#include "language/Edition.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace rms {

// Argument kinds of commands, attributes and directives, as the tables name
// them ("int", "terrain", ...).
enum class ArgKind : std::uint8_t {
    Int,
    Terrain,
    Object,
    ObjectOrClass,
    Class,
    Effect,
    EffectTarget,
    EffectParam,
    Resource,
    MapType,
    Civilization,
    CliffType,
    ColorCorrection,
    WaterDefinition,
    AssignTarget,
    Name,
    Label,
    File,
    Value,
};
std::string_view ArgKindName(ArgKind kind);

struct ArgSpec {
    ArgKind kind = ArgKind::Int;
    bool optional = false;  // written "[kind]" in the tables
};

// Kinds of predefined constants, as the tables group them.
enum class ConstantKind : std::uint8_t {
    Terrain,
    Object,
    Class,
    Effect,
    Attribute,
    Resource,
    MapType,
    Civilization,
    CliffType,
    ColorCorrection,
    WaterDefinition,
    AssignTarget,
    PlayerData,
    StringId,
    Technology,
};
std::string_view ConstantKindName(ConstantKind kind);

struct SectionInfo {
    std::string_view name;  // with the angle brackets: "<LAND_GENERATION>"
    EditionSpan editions;
    std::string_view summary;
    int tokenId = -1;
    int order = 0;  // position in the game's processing order, 0 = player setup
};

struct CommandInfo {
    std::string_view name;
    std::span<const std::uint8_t> sections;  // indexes into Sections(); empty with anywhere
    bool anywhere = false;  // "*" in the tables
    bool block = false;  // followed by { ... }
    std::span<const ArgSpec> args;
    std::string_view argsText;  // the args column as written
    EditionSpan editions;
    std::string_view summary;
    int tokenId = -1;
};

struct AttributeInfo {
    std::string_view name;
    std::span<const std::uint16_t> commands;  // indexes into Commands()
    std::span<const ArgSpec> args;
    std::string_view argsText;
    EditionSpan editions;
    std::string_view summary;
    int tokenId = -1;
};

struct ConstantInfo {
    std::string_view name;
    ConstantKind kind = ConstantKind::Terrain;
    double value = 0;  // the id in the newest edition that has the name
    EditionSpan editions;
};

struct LabelInfo {
    std::string_view name;
    std::string_view meaning;
    EditionSpan editions;
};

// Directives and control words: #define, #const, if, start_random, {, }, rnd ...
struct KeywordInfo {
    std::string_view name;
    std::span<const ArgSpec> args;
    std::string_view argsText;
    std::string_view summary;
    int tokenId = -1;
};

// A name that one of the game's standard include files defines, so that a
// script including that file may use it without #const. `file` is the path
// as scripts write it after #include_drs; "includes/*.inc" stands for some
// file of the includes/ folder, which one is not known.
struct IncludeNameInfo {
    std::string_view file;
    std::string_view name;
    ConstantKind kind = ConstantKind::Terrain;
    std::string_view meaning;
};

// Colour families of terrains, for drawing a preview.
enum class TerrainFamily : std::uint8_t {
    Grass,
    Water,
    Beach,
    Dirt,
    Shallows,
    Underbrush,
    Farm,
    Forest,
    Desert,
    Road,
    Ice,
    Snow,
    Rock,
    Swamp,
    Special,
};

// Whether ships can sail a terrain.
enum class TerrainWater : std::uint8_t {
    No,
    Yes,
    Ships,  // navigable ice
    ByName,  // a moddable placeholder that counts as water by its name
};

// One terrain id of the newest edition. `name` is a descriptive label, not
// a script name: scripts reach the id through `predefined` (the constants
// that carry it, comma-separated; empty when only a #const can) or a #const.
struct TerrainIdInfo {
    int id = 0;
    std::string_view name;
    std::string_view predefined;
    TerrainFamily family = TerrainFamily::Grass;
    TerrainWater water = TerrainWater::No;
    bool forest = false;
    std::string_view minimap;  // the in-game minimap colour class, or "not stated"
    std::string_view note;
};

// What a token id stands for (token_ids table).
struct TokenIdInfo {
    std::string_view name;
    int id = -1;
};

// The language's tables, generated at build time from the TSV files in
// language/data. Lookups are exact (case-sensitive); the Fold variants
// compare ignoring ASCII case, for "wrong case" and "did you mean".
namespace tables {

    std::span<const SectionInfo> Sections();
    std::span<const CommandInfo> Commands();
    std::span<const AttributeInfo> Attributes();
    std::span<const ConstantInfo> Constants();
    std::span<const LabelInfo> Labels();
    std::span<const KeywordInfo> Keywords();
    std::span<const TokenIdInfo> TokenIds();
    std::span<const IncludeNameInfo> IncludeNames();
    // Every terrain id from 0 on, in order: TerrainIds()[id].id == id.
    std::span<const TerrainIdInfo> TerrainIds();

    const SectionInfo *FindSection(std::string_view name);
    const CommandInfo *FindCommand(std::string_view name);
    const AttributeInfo *FindAttribute(std::string_view name);
    const ConstantInfo *FindConstant(std::string_view name);
    const LabelInfo *FindLabel(std::string_view name);
    const KeywordInfo *FindKeyword(std::string_view name);
    // The keyword, section, command or attribute name with that token id.
    std::string_view FindTokenName(int id);
    // The terrain with that id, or null.
    const TerrainIdInfo *FindTerrainId(int id);

}  // namespace tables
}  // namespace rms
