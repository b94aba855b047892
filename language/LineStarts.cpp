#include "language/LineStarts.h"

#include <algorithm>

namespace rms {

LineStarts::LineStarts()
    : m_starts{0}
{
}

std::uint32_t LineStarts::Start(std::uint32_t line) const
{
    return m_starts[std::min<std::size_t>(line, m_starts.size() - 1)];
}

LineColumn LineStarts::Position(std::uint32_t offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    const auto line = static_cast<std::uint32_t>(after - m_starts.begin() - 1);
    return {line, offset - m_starts[line]};
}

}  // namespace rms
