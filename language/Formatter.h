#pragma once

#include "language/SyntaxTree.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rms {

enum class IndentStyle : std::uint8_t {
    Spaces,  // indentWidth spaces per level
    Tabs,  // one tab per level
};

enum class StatementBreaks : std::uint8_t {
    Keep,  // statements stay on the lines the script has them on
    OnePerLine,  // a statement that shares a line with another gets a line of its own
};

struct FormatOptions {
    static constexpr unsigned kDefaultIndentWidth = 2;
    static constexpr unsigned kMaxIndentWidth = 16;

    unsigned indentWidth = kDefaultIndentWidth;
    IndentStyle style = IndentStyle::Spaces;
    StatementBreaks breaks = StatementBreaks::Keep;

    bool operator==(const FormatOptions &) const = default;
};

// Lines counted from 0, both ends included.
struct LineSpan {
    std::uint32_t first = 0;
    std::uint32_t last = UINT32_MAX;
};

struct FormatResult {
    std::string text;  // the formatted script, or the script unchanged when refused
    // Why the script was left unchanged, for people; empty when it was formatted.
    std::string refusal;

    bool Refused() const { return !refusal.empty(); }
};

// Lays out a script's whitespace: indents blocks, if/elseif/else/endif and
// start_random/percent_chance/end_random by nesting, removes trailing
// whitespace and, when asked, gives each statement a line of its own. Each
// line keeps its own line end; comments keep every byte. Only whitespace
// between tokens changes, and that is checked on the result: a script whose
// tokens would come out differently, or whose comment marks read otherwise
// to the game than to a person (an unclosed comment, a mark glued to a
// word), is returned unchanged with the reason.
class Formatter {
public:
    static FormatResult Format(std::string_view script, const FormatOptions &options, LineSpan lines = {});
    // The same with the script's tree at hand (parsed from exactly `script`).
    static FormatResult Format(std::string_view script, const SyntaxTree &tree, const FormatOptions &options,
                               LineSpan lines = {});
};

}  // namespace rms
