#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rms {

// The editions of the game's script language, oldest first; comparisons
// follow that order.
enum class Edition : std::uint8_t {
    Classic,
    Remaster,
    Patch,
    Current
};

// "classic", "remaster", "patch" or "current"; nullopt for anything else.
std::optional<Edition> ParseEdition(std::string_view name);
std::string_view EditionName(Edition edition);

// When a name exists: from `since` on, until (not including) `removed`.
struct EditionSpan {
    Edition since = Edition::Classic;
    std::optional<Edition> removed;

    bool AvailableIn(Edition target) const
    {
        return since <= target && (!removed || target < *removed);
    }
};

}  // namespace rms
