/*
 * Finds the single differing stretch between two texts by trimming their common prefix, then their
 * common suffix.
 */
#include "language/TextChange.h"

#include <algorithm>

namespace rms {

std::optional<TextChange> TextChange::Between(std::string_view before, std::string_view after)
{
    const auto [b, a] = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    if (b == before.end() && a == after.end())
        return std::nullopt;
    const auto prefix = static_cast<std::size_t>(b - before.begin());
    // The suffix may not reach into the prefix: "aa" to "aaa" gives prefix 2 and room 0, so the
    // change inserts "a" at byte 2.
    const std::size_t room = std::min(before.size(), after.size()) - prefix;
    std::size_t suffix = 0;
    while (suffix < room && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return TextChange{static_cast<std::uint32_t>(prefix), static_cast<std::uint32_t>(before.size() - suffix),
                      after.substr(prefix, after.size() - suffix - prefix)};
}

}  // namespace rms
