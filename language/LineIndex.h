#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

struct LineColumn {
    std::uint32_t line = 0;  // from 0
    std::uint32_t column = 0;  // in bytes, from 0
};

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
    std::vector<std::uint32_t> m_starts;
    std::vector<std::uint32_t> m_ends;
};

}  // namespace rms
