#include "language/ValueRules.h"

#include "language/NameFilter.h"

#include <algorithm>
#include <array>

namespace rms {
namespace {

    constexpr EditionSpan kAll{Edition::Classic, std::nullopt};
    constexpr EditionSpan kBeforeCurrent{Edition::Classic, Edition::Current};
    constexpr EditionSpan kCurrent{Edition::Current, std::nullopt};

    const std::array<ValueRange, 22> kRanges = {{
        {"land_position", 0, 0, 100, kAll},
        {"land_position", 1, 0, 99, kAll},
        {"base_elevation", 0, 0, 7, kBeforeCurrent},
        {"base_elevation", 0, 0, 16, kCurrent},
        {"create_elevation", 0, 0, 7, kBeforeCurrent},
        {"create_elevation", 0, 0, 16, kCurrent},
        {"land_percent", 0, 0, 100, kAll},
        {"border_fuzziness", 0, 0, 100, kAll},
        {"cliff_curliness", 0, 0, 100, kAll},
        {"percent_chance", 0, 0, 100, kAll},
        {"circle_radius", 0, 1, 50, kAll},
        {"land_conformity", 0, -1, 100, kAll},
        {"behavior_version", 0, 0, 2, kAll},
        {"override_map_size", 0, 36, 480, kAll},
        {"enable_waves", 0, 0, 1, kAll},
        {"guard_state", 3, 0, 7, kAll},
        {"terrain_state", 3, 0, 7, kAll},
        {"weather_type", 0, -4, 4, kAll},
        {"weather_type", 1, 0, 255, kAll},
        {"weather_type", 2, 0, 255, kAll},
        {"weather_type", 3, -1, 1, kAll},
        {"assign_to", 3, 0, 3, kAll},
    }};

    // zone 99 is reported for every edition (the sources do not say it was
    // fixed); the negative zones only up to the patch, as documented.
    const std::array<CrashingValue, 3> kCrashes = {{
        {"zone", 0, 99, 0, kAll},
        {"zone", 0, -25, 6, kBeforeCurrent},
        {"land_position", 1, 100, 0, kAll},
    }};

    // Arguments documented to take decimals in the current edition; kEvery
    // stands for all of a name's arguments.
    struct DecimalArgument {
        std::string_view name;
        std::uint8_t arg = 0;
    };
    constexpr std::uint8_t kEvery = 0xFF;
    const std::array<DecimalArgument, 11> kDecimals = {{
        {"land_position", kEvery},
        {"land_percent", 0},
        {"left_border", 0},
        {"right_border", 0},
        {"top_border", 0},
        {"bottom_border", 0},
        {"circle_radius", kEvery},
        {"terrain_cost", 1},
        {"guard_state", 2},
        {"effect_amount", 3},
        {"effect_percent", 3},
    }};

}  // namespace

bool TakesDecimal(std::string_view name, std::size_t position)
{
    return std::any_of(kDecimals.begin(), kDecimals.end(), [&](const DecimalArgument &d) {
        return d.name == name && (d.arg == kEvery || d.arg == position);
    });
}

std::span<const ValueRange> ValueRanges()
{
    return kRanges;
}
std::span<const CrashingValue> CrashingValues()
{
    return kCrashes;
}

bool MayHaveValueRules(std::string_view name)
{
    static const NameFilter filter = [] {
        NameFilter names;
        for (const ValueRange &range : kRanges)
            names.Add(range.name);
        for (const CrashingValue &crash : kCrashes)
            names.Add(crash.name);
        return names;
    }();
    return filter.MayHold(name);
}

}  // namespace rms
