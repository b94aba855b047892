#pragma once

#include "language/Edition.h"

#include <chrono>

namespace lsp {

// What the client chose: the target edition, from initializationOptions or
// workspace/didChangeConfiguration, and the pause before diagnostics.
struct Settings {
    rms::Edition edition = rms::Edition::Current;
    // Short enough that a change to 1 MiB is diagnosed within 100 ms, long
    // enough that a run rarely starts between two keystrokes.
    static constexpr std::chrono::milliseconds kDefaultDiagnosticsDelay{75};
    std::chrono::milliseconds diagnosticsDelay = kDefaultDiagnosticsDelay;
};

}  // namespace lsp
