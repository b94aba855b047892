#pragma once

#include <cstdint>
#include <vector>

namespace rms {

struct LineColumn {
    std::uint32_t line = 0;  // from 0
    std::uint32_t column = 0;  // in bytes, from 0
};

// The byte offsets at which the lines of a script start, in order; the first
// line starts at 0. Whoever fills it decides where lines end (CR LF, LF or a
// lone CR throughout this program). Tokens keep no line of their own: four
// bytes per line here cost less than eight per token.
class LineStarts {
public:
    LineStarts();

    void Add(std::uint32_t start) { m_starts.push_back(start); }
    void Reserve(std::size_t lines) { m_starts.reserve(lines); }

    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_starts.size()); }
    // The start of `line`, or of the last line when there is no such line.
    std::uint32_t Start(std::uint32_t line) const;
    // The line holding `offset` and the bytes before it on that line.
    LineColumn Position(std::uint32_t offset) const;
    std::size_t Bytes() const { return m_starts.size() * sizeof(std::uint32_t); }

private:
    std::vector<std::uint32_t> m_starts;
};

}  // namespace rms
