#pragma once

#include "language/Diagnostic.h"
#include "tools/CheckToolOptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DiagnosticCounts {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t notes = 0;

    DiagnosticCounts &operator+=(const DiagnosticCounts &other)
    {
        errors += other.errors;
        warnings += other.warnings;
        notes += other.notes;
        return *this;
    }
};

// What the text and gcc formats write script bytes in.
enum class TerminalEncoding {
    Utf8,
    Other,  // bytes above 127 show as "?"
};

// Renders the diagnostics of one script in one of the output formats. Lines
// and columns are shown from 1, columns in bytes, as compilers do. Script
// bytes are never passed to a terminal raw: the text and gcc formats convert
// them from the script's 8-bit page to the terminal's encoding, and control
// bytes show as "?".
class DiagnosticPrinter {
public:
    DiagnosticPrinter(OutputFormat format, bool warningsAsErrors, bool quiet, bool colour,
                      TerminalEncoding encoding = TerminalEncoding::Utf8);

    // Appends the diagnostics of `script` to `out` and returns how many of
    // each severity were shown. In json the objects are separated by ",\n",
    // without the enclosing brackets.
    DiagnosticCounts Render(std::string_view file, std::string_view script,
                            const std::vector<rms::Diagnostic> &diagnostics, std::string &out) const;

    // Escapes text for a JSON string; invalid UTF-8 becomes U+FFFD.
    static std::string JsonString(std::string_view text);

private:
    std::string_view Paint(std::string_view colour) const;

    OutputFormat m_format;
    bool m_warningsAsErrors;
    bool m_quiet;
    bool m_colour;
    TerminalEncoding m_encoding;
};
