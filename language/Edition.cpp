/*
 * Maps edition names to the Edition enum and back through one name table kept in enum order.
 */
#include "language/Edition.h"

#include <array>

namespace rms {
namespace {

    constexpr std::array<std::string_view, 4> kEditionNames = {"classic", "remaster", "patch", "current"};

}  // namespace

std::optional<Edition> ParseEdition(std::string_view name)
{
    // Matching is exact and case-sensitive, so "Classic" gives nullopt.
    for (std::size_t i = 0; i < kEditionNames.size(); ++i)
        if (kEditionNames[i] == name)
            return static_cast<Edition>(i);
    return std::nullopt;
}

std::string_view EditionName(Edition edition)
{
    return kEditionNames[static_cast<std::size_t>(edition)];
}

}  // namespace rms
