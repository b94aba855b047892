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
        // In current a point off the map is judged by the land (OffTheMap).
        {"land_position", 0, 0, 100, kBeforeCurrent},
        {"land_position", 1, 0, 99, kBeforeCurrent},
        {"base_elevation", 0, 0, 7, kBeforeCurrent},
        {"base_elevation", 0, 0, 16, kCurrent},
        {"create_elevation", 0, 0, 7, kBeforeCurrent},
        {"create_elevation", 0, 0, 16, kCurrent},
        {"land_percent", 0, 0, 100, kAll},
        {"border_fuzziness", 0, 0, 100, kAll},
        {"cliff_curliness", 0, 0, 100, kAll},
        {"percent_chance", 0, 0, 100, kAll},
        {"circle_radius", 0, 0, 50, kAll},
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

    // zone 99 was fixed in current; older editions still get a warning, as
    // the target may be played there. The negative zones crash up to the patch.
    const std::array<CrashingValue, 2> kCrashes = {{
        {"zone", 0, 99, 0, kBeforeCurrent, Severity::Warning},
        {"zone", 0, -25, 6, kBeforeCurrent, Severity::Error},
    }};

    // What decides whether a land_position off the map crashes (current).
    constexpr std::array<std::string_view, 2> kAssigningAttributes = {"assign_to_player", "assign_to"};
    constexpr std::array<std::string_view, 4> kConnectionsToAnyLand = {
        "create_connect_all_lands", "create_connect_same_land_zones", "create_connect_land_zones",
        "create_connect_to_nonplayer_land"};

    // Words that exist only as strings inside the game, or are used by built-in
    // maps without effect.
    constexpr std::array<std::string_view, 7> kNoEffect = {
        "#undefine", "#include", "percent_of_land", "min_distance", "max_distance", "set_position", "circle_placement"};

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

bool OffTheMap(std::string_view name, std::size_t position, long long value)
{
    if (name != "land_position")
        return false;
    return value < 0 || value > (position == 0 ? 100 : 99);
}

bool AssignsLand(std::string_view attribute)
{
    return std::find(kAssigningAttributes.begin(), kAssigningAttributes.end(), attribute) != kAssigningAttributes.end();
}

bool ConnectsAnyLand(std::string_view command)
{
    return std::find(kConnectionsToAnyLand.begin(), kConnectionsToAnyLand.end(), command)
           != kConnectionsToAnyLand.end();
}

bool HasNoEffect(std::string_view word)
{
    return std::find(kNoEffect.begin(), kNoEffect.end(), word) != kNoEffect.end();
}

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
        names.Add("land_position");
        return names;
    }();
    return filter.MayHold(name);
}

}  // namespace rms
