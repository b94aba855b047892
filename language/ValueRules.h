#pragma once

#include "language/Diagnostic.h"
#include "language/Edition.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace rms {

// Documented ranges of whole-number arguments; a value outside gets a warning.
struct ValueRange {
    std::string_view name;  // command, attribute or keyword
    std::uint8_t arg = 0;  // argument position, from 0
    long long min = 0;
    long long max = 0;
    EditionSpan editions;  // the editions the range is documented for
};

// Values documented to crash the game: `value`, and when `step` is not 0,
// every `step`-th value below it too.
struct CrashingValue {
    std::string_view name;
    std::uint8_t arg = 0;
    long long value = 0;
    long long step = 0;
    EditionSpan editions;
    Severity severity = Severity::Error;
};

// land_position off the map (X outside 0-100, Y outside 0-99). In the
// current edition that crashes only in a land a player is assigned to
// (AssignsLand) or one a connection must reach (ConnectsAnyLand: commands
// that connect lands other than the players').
bool OffTheMap(std::string_view name, std::size_t position, long long value);
bool AssignsLand(std::string_view attribute);
bool ConnectsAnyLand(std::string_view command);

// Words the game knows but that do nothing (#undefine, percent_of_land ...).
bool HasNoEffect(std::string_view word);

// Whether an argument reads a decimal whole in the current edition (others
// cut it at its point).
bool TakesDecimal(std::string_view name, std::size_t position);

std::span<const ValueRange> ValueRanges();
std::span<const CrashingValue> CrashingValues();
// False when no range or crashing value concerns `name`: most numbers are
// arguments of names without any, and this answers without comparing names.
bool MayHaveValueRules(std::string_view name);

}  // namespace rms
