#pragma once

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
};

// Whether an argument reads a decimal whole in the current edition (others
// cut it at its point).
bool TakesDecimal(std::string_view name, std::size_t position);

std::span<const ValueRange> ValueRanges();
std::span<const CrashingValue> CrashingValues();
// False when no range or crashing value concerns `name`: most numbers are
// arguments of names without any, and this answers without comparing names.
bool MayHaveValueRules(std::string_view name);

}  // namespace rms
