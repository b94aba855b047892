#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rms {

// The one stretch in which two texts differ: the bytes [begin, end) of the
// old text become `replacement`, which points into the new text. Editors
// apply it as one change, so that marks and the caret outside it stay.
struct TextChange {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::string_view replacement;

    // Nothing when the texts are equal.
    static std::optional<TextChange> Between(std::string_view before, std::string_view after);
};

}  // namespace rms
