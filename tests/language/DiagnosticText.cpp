/*
 * Turns each diagnostic into an indented text line with its severity, code, the quoted text it
 * covers and its message, so a failed expectation reads plainly.
 */
#include "tests/language/DiagnosticText.h"

#include <sstream>

namespace rms {

std::string DescribeDiagnostics(std::string_view script, const std::vector<Diagnostic> &diagnostics)
{
    std::ostringstream out;
    for (const Diagnostic &d : diagnostics)
        out << "  " << SeverityName(d.severity) << " [" << d.code << "] '" << script.substr(d.begin, d.end - d.begin)
            << "' " << d.message << "\n";
    return out.str();
}

}  // namespace rms
