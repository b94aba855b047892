#pragma once

#include "language/SyntaxTree.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

enum class OutlineKind : std::uint8_t {
    Section,
    Command,
    Random,
    Chance,
    If,
    Branch,
    Definition
};

// One entry of a script's outline: sections, under each its commands with
// what identifies them (the land's or object's name, the terrain), random
// blocks and their branches, if branches.
struct OutlineItem {
    OutlineKind kind = OutlineKind::Section;
    std::string label;  // "create_object GOLD", "<LAND_GENERATION>", "percent_chance 30"
    std::string detail;  // e.g. "terrain_type WATER" for a land, "" when none
    std::uint32_t begin = 0;  // byte range of the whole item
    std::uint32_t end = 0;
    std::uint32_t selectionBegin = 0;  // the item's own word
    std::uint32_t selectionEnd = 0;
    std::vector<OutlineItem> children;
};

// Foldable ranges: blocks, comments, if and random branches.
struct FoldRange {
    std::uint32_t beginLine = 0;
    std::uint32_t endLine = 0;
    bool comment = false;
};

class Outline {
public:
    // The outline holds this many levels of items at most: its items, and the
    // views that show them, nest one call per level, and no real script nests
    // half as deep. A branch whose statements are left out says so in its
    // detail.
    static constexpr std::size_t kDeepestLevels = 100;

    static std::vector<OutlineItem> Build(std::string_view script, const SyntaxTree &tree);
    static std::vector<FoldRange> Folds(std::string_view script, const SyntaxTree &tree);
};

}  // namespace rms
