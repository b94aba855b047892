#pragma once

#include "language/Edition.h"

#include <chrono>

namespace lsp {

// What the client chose: the target edition, from initializationOptions or
// workspace/didChangeConfiguration, and the pause before diagnostics.
struct Settings {
    rms::Edition edition = rms::Edition::Current;
    std::chrono::milliseconds diagnosticsDelay{200};
};

}  // namespace lsp
