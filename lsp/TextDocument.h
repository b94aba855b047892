#pragma once

#include "language/LineIndex.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lsp {

// A protocol position: line from 0, character in UTF-16 code units.
struct Position {
    std::uint32_t line = 0;
    std::uint32_t character = 0;
};

// One open script: its bytes in the scripts' code page, its version, and
// the conversion between protocol positions and byte offsets. Each byte is
// one UTF-16 code unit (see CodePage1252), so a column in bytes is the
// protocol's character; line ends are CR LF, LF or a lone CR on both sides.
class TextDocument {
public:
    TextDocument(std::string bytes, std::int64_t version);

    const std::string &Text() const { return m_text; }
    std::int64_t Version() const { return m_version; }
    void SetVersion(std::int64_t version) { m_version = version; }
    const rms::LineIndex &Lines() const { return m_lines; }

    // Positions past a line's end or the last line are clamped.
    std::uint32_t OffsetOf(Position position) const;
    Position PositionOf(std::uint32_t offset) const;

    // Replaces the bytes between two positions (in either order).
    void Replace(Position from, Position to, std::string_view bytes);
    void ReplaceAll(std::string bytes);

private:
    std::string m_text;
    std::int64_t m_version;
    rms::LineIndex m_lines;
};

}  // namespace lsp
