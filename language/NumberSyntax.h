#pragma once

#include <optional>
#include <string_view>

namespace rms {

// The number forms of the script language, read from one token.

// "12", "-3": true with the value in `value`, or false.
bool ReadWholeNumber(std::string_view text, long long &value);
// The same as an optional. Inline because every argument comes here: an
// optional returned from a call is written a byte at a time and read back
// whole, which stalls.
inline std::optional<long long> ParseWholeNumber(std::string_view text)
{
    long long value = 0;
    if (!ReadWholeNumber(text, value))
        return std::nullopt;
    return value;
}
// "12", "-3", "0.5", "-1.25" (decimals: current edition only).
std::optional<double> ParseDecimalNumber(std::string_view text);

struct RndRange {
    long long min = 0;
    long long max = 0;
};
// "rnd(1,5)": one token, no spaces. nullopt when the token does not have
// that shape; the checker tests min < max itself.
std::optional<RndRange> ParseRnd(std::string_view text);

// A token that belongs to a math expression: it starts with "(", ends with
// ")", or is an operator standing alone.
bool IsMathToken(std::string_view text);

}  // namespace rms
