#pragma once

#include "language/Diagnostic.h"

#include <string>
#include <string_view>
#include <vector>

namespace rms {

// One line for each diagnostic, with its severity, code, the text it covers
// and its message: what a failed expectation shows.
std::string DescribeDiagnostics(std::string_view script, const std::vector<Diagnostic> &diagnostics);

}  // namespace rms
