#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

enum class Severity : std::uint8_t {
    Error,
    Warning,
    Note
};
std::string_view SeverityName(Severity severity);  // "error", "warning", "note"

// A safe edit: replace the bytes [begin, end) with `replacement`.
struct Fix {
    std::string title;  // e.g. "Change to 'land_percent'"
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::string replacement;
};

struct RelatedLocation {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::string message;
};

struct Diagnostic {
    std::string_view code;  // stable, kebab-case: "unknown-name", "unclosed-comment", ...
    Severity severity = Severity::Error;
    std::uint32_t begin = 0;  // byte range in the script
    std::uint32_t end = 0;
    std::string message;
    std::vector<Fix> fixes;  // empty when no fix is safe
    std::vector<RelatedLocation> related;
};

// Applies the fix to a copy of the script.
std::string ApplyFix(std::string_view script, const Fix &fix);

}  // namespace rms
