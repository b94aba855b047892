#pragma once

#include "language/LineStarts.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// The starts of the lines of a script; a line ends at CR LF, LF or a lone CR.
class LineIndex {
public:
    explicit LineIndex(std::string_view script);

    std::uint32_t LineCount() const;
    std::uint32_t LineStart(std::uint32_t line) const;
    // One past the line's last byte before its line end.
    std::uint32_t LineEnd(std::uint32_t line) const;
    LineColumn Position(std::uint32_t offset) const;
    std::uint32_t Offset(LineColumn position) const;  // clamped to the line

private:
    LineStarts m_starts;
    std::vector<std::uint32_t> m_ends;
};

}  // namespace rms
