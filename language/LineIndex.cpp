#include "language/LineIndex.h"

#include <algorithm>

namespace rms {

LineIndex::LineIndex(std::string_view script)
{
    const auto size = static_cast<std::uint32_t>(script.size());
    for (std::uint32_t pos = 0; pos < size; ++pos) {
        const char c = script[pos];
        if (c != '\n' && c != '\r')
            continue;
        m_ends.push_back(pos);
        // CR LF counts as one break. In "a\r\nb" the end is 1, the LF at 2 is skipped, and the
        // next line starts at 3.
        if (c == '\r' && pos + 1 < size && script[pos + 1] == '\n')
            ++pos;
        m_starts.Add(pos + 1);
    }
    m_ends.push_back(size);
}

std::uint32_t LineIndex::LineCount() const
{
    return m_starts.Count();
}

std::uint32_t LineIndex::LineStart(std::uint32_t line) const
{
    return m_starts.Start(line);
}

std::uint32_t LineIndex::LineEnd(std::uint32_t line) const
{
    // Out-of-range lines clamp to the last line, matching LineStarts::Start.
    return m_ends[std::min<std::size_t>(line, m_ends.size() - 1)];
}

LineColumn LineIndex::Position(std::uint32_t offset) const
{
    return m_starts.Position(offset);
}

std::uint32_t LineIndex::Offset(LineColumn position) const
{
    const std::uint32_t start = LineStart(position.line);
    const std::uint32_t end = LineEnd(position.line);
    // The column is clamped to the line's content. With start 10 and end 13, column 7 gives 13,
    // never an offset inside the line break.
    return start + std::min(position.column, end - start);
}

}  // namespace rms
