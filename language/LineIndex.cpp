#include "language/LineIndex.h"

#include <algorithm>

namespace rms {

LineIndex::LineIndex(std::string_view script)
{
    const auto size = static_cast<std::uint32_t>(script.size());
    m_starts.push_back(0);
    for (std::uint32_t pos = 0; pos < size; ++pos) {
        const char c = script[pos];
        if (c != '\n' && c != '\r')
            continue;
        m_ends.push_back(pos);
        if (c == '\r' && pos + 1 < size && script[pos + 1] == '\n')
            ++pos;
        m_starts.push_back(pos + 1);
    }
    m_ends.push_back(size);
}

std::uint32_t LineIndex::LineCount() const
{
    return static_cast<std::uint32_t>(m_starts.size());
}

std::uint32_t LineIndex::LineStart(std::uint32_t line) const
{
    return m_starts[std::min<std::size_t>(line, m_starts.size() - 1)];
}

std::uint32_t LineIndex::LineEnd(std::uint32_t line) const
{
    return m_ends[std::min<std::size_t>(line, m_ends.size() - 1)];
}

LineColumn LineIndex::Position(std::uint32_t offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    const auto line = static_cast<std::uint32_t>(after - m_starts.begin() - 1);
    return {line, offset - m_starts[line]};
}

std::uint32_t LineIndex::Offset(LineColumn position) const
{
    const std::uint32_t start = LineStart(position.line);
    const std::uint32_t end = LineEnd(position.line);
    return start + std::min(position.column, end - start);
}

}  // namespace rms
