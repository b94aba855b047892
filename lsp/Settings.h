#pragma once

#include "language/Edition.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

// What the client chose: the target edition, from initializationOptions or
// workspace/didChangeConfiguration, and the pause before diagnostics; and
// what the client can do, from its capabilities.
struct Settings {
    rms::Edition edition = rms::Edition::Current;
    // Short enough that a change to 1 MiB is diagnosed within 100 ms, long
    // enough that a run rarely starts between two keystrokes.
    static constexpr std::chrono::milliseconds kDefaultDiagnosticsDelay{75};
    std::chrono::milliseconds diagnosticsDelay = kDefaultDiagnosticsDelay;
    // Completion may insert a block command with its braces, the cursor inside.
    bool snippets = false;
    // Diagnostic codes whose severity the user chose: a protocol severity
    // number (1 error to 4 hint), or nothing to leave them out.
    std::map<std::string, std::optional<int>, std::less<>> severities;
    // Folders that hold the files include directives name; relative ones
    // are taken from the script's own folder.
    std::vector<std::string> includePaths;
};

}  // namespace lsp
