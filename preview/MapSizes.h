#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace preview {

struct MapSize {
    std::string_view lobbyName;  // "Medium"
    std::string_view legacyLabel;  // "MEDIUM_MAP", empty where none
    std::string_view modernLabel;  // "MAPSIZE_MEDIUM"
    int side;
};

// The lobby's map sizes, smallest first.
class MapSizes {
public:
    static std::span<const MapSize> All();
    // A lobby name or label (any case: "medium", "MAPSIZE_MEDIUM", "MEDIUM_MAP")
    // or a side length in tiles ("168").
    static std::optional<int> Parse(std::string_view text);
    // The size whose side is nearest to `side` (for the size labels of a side
    // that no lobby size has).
    static const MapSize &Nearest(int side);
    static constexpr int kMinSide = 36;
    static constexpr int kMaxSide = 480;
};

}  // namespace preview
