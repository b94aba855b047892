/*
 * Turns a severity into its display name and applies a fix's byte-range replacement to a copy of a
 * script.
 */
#include "language/Diagnostic.h"

#include <algorithm>

namespace rms {

std::string_view SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    // Reached only for a value outside the three enumerators, such as one cast from a stray
    // integer.
    return "error";
}

std::string ApplyFix(std::string_view script, const Fix &fix)
{
    // Out-of-range bounds are clamped, not rejected. With a 10-byte script, begin 12 and end 3
    // both become 10, so the replacement is simply appended.
    const std::size_t begin = std::min<std::size_t>(fix.begin, script.size());
    const std::size_t end = std::clamp<std::size_t>(fix.end, begin, script.size());
    std::string out;
    out.reserve(script.size() + fix.replacement.size());
    out.append(script.substr(0, begin));
    out.append(fix.replacement);
    out.append(script.substr(end));
    return out;
}

}  // namespace rms
