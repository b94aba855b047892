/*
 * Keeps an open script's bytes and its line index in step: every edit rewrites the text and then
 * rebuilds the whole index from it, and position lookups clamp out-of-range input to the end of
 * the text.
 */
#include "lsp/TextDocument.h"

#include <algorithm>
#include <utility>

namespace lsp {

TextDocument::TextDocument(std::string bytes, std::int64_t version)
    : m_text(std::move(bytes))
    , m_version(version)
    , m_lines(m_text)
{
}

std::uint32_t TextDocument::OffsetOf(Position position) const
{
    // A line past the last one maps to the end of the text, so an edit range that runs beyond the
    // document appends to it.
    if (position.line >= m_lines.LineCount()) {
        return static_cast<std::uint32_t>(m_text.size());
    }
    return m_lines.Offset({position.line, position.character});
}

Position TextDocument::PositionOf(std::uint32_t offset) const
{
    // An offset beyond the text is clamped to its size, which gives the position just after the
    // last byte.
    const rms::LineColumn at = m_lines.Position(std::min<std::uint32_t>(offset, m_text.size()));
    return {at.line, at.column};
}

void TextDocument::Replace(Position from, Position to, std::string_view bytes)
{
    std::uint32_t begin = OffsetOf(from);
    std::uint32_t end = OffsetOf(to);
    // The positions are swapped when reversed; otherwise the unsigned length end - begin would
    // wrap around.
    if (end < begin) {
        std::swap(begin, end);
    }
    m_text.replace(begin, end - begin, bytes);
    m_lines = rms::LineIndex(m_text);
}

void TextDocument::ReplaceAll(std::string bytes)
{
    m_text = std::move(bytes);
    m_lines = rms::LineIndex(m_text);
}

}  // namespace lsp
