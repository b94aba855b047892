/*
 * Holds the lobby map sizes, smallest first, and maps text or a side length onto them. Parse takes
 * a whole number within kMinSide..kMaxSide, or any of a size's names in any ASCII case. Nearest
 * picks the closest listed size for a side.
 */
#include "preview/MapSizes.h"

#include <charconv>
#include <cstdlib>

namespace preview {
namespace {

    constexpr MapSize kSizes[] = {
        {"Miniature", "", "MAPSIZE_MINI", 80},
        {"Tiny", "TINY_MAP", "MAPSIZE_TINY", 120},
        {"Small", "SMALL_MAP", "MAPSIZE_SMALL", 144},
        {"Medium", "MEDIUM_MAP", "MAPSIZE_MEDIUM", 168},
        {"Normal", "LARGE_MAP", "MAPSIZE_NORMAL", 200},
        {"Large", "HUGE_MAP", "MAPSIZE_LARGE", 220},
        {"Huge", "GIGANTIC_MAP", "MAPSIZE_HUGE", 240},
        {"Giant", "", "MAPSIZE_GIANT", 252},
        {"Massive", "", "MAPSIZE_MASSIVE", 276},
        {"Enormous", "", "MAPSIZE_ENORMOUS", 300},
        {"Colossal", "", "MAPSIZE_COLOSSAL", 320},
        {"Incredible", "", "MAPSIZE_INCREDIBLE", 360},
        {"Monstrous", "", "MAPSIZE_MONSTROUS", 400},
        {"Ludicrous", "LUDIKRIS_MAP", "MAPSIZE_LUDICROUS", 480},
    };

    // Only A-Z are folded; all other bytes must match exactly.
    bool EqualFold(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
            if (lower(a[i]) != lower(b[i]))
                return false;
        }
        return true;
    }

}  // namespace

std::span<const MapSize> MapSizes::All()
{
    return kSizes;
}

std::optional<int> MapSizes::Parse(std::string_view text)
{
    int side = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), side);
    // Only a number that fills the whole text counts: "168x" falls through to the name lookup and
    // fails there.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
        // A number out of range is rejected, not clamped.
        if (side < kMinSide || side > kMaxSide)
            return std::nullopt;
        return side;
    }
    for (const MapSize &size : kSizes)
        if (EqualFold(text, size.lobbyName) || EqualFold(text, size.modernLabel)
            || (!size.legacyLabel.empty() && EqualFold(text, size.legacyLabel)))
            return size.side;
    return std::nullopt;
}

const MapSize &MapSizes::Nearest(int side)
{
    const MapSize *best = &kSizes[0];
    // Strict less-than keeps the smaller size on a tie: side 132 is 12 from both Tiny and Small,
    // so it gives Tiny.
    for (const MapSize &size : kSizes)
        if (std::abs(size.side - side) < std::abs(best->side - side))
            best = &size;
    return *best;
}

}  // namespace preview
