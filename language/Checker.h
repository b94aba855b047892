#pragma once

#include "language/Diagnostic.h"
#include "language/Edition.h"
#include "language/SyntaxTree.h"

#include <atomic>
#include <string_view>
#include <vector>

namespace rms {

struct CheckOptions {
    Edition edition = Edition::Current;
    // When set and true, the check stops early and returns what it has;
    // callers that cancel throw the result away.
    const std::atomic<bool> *cancelled = nullptr;
};

// Diagnostics of a parsed script, ordered by position.
class Checker {
public:
    static std::vector<Diagnostic> Check(std::string_view script, const SyntaxTree &tree,
                                         const CheckOptions &options);
};

// The whole analysis of a snapshot: owns the text, so it can travel between
// threads.
struct Analysis {
    std::string text;
    SyntaxTree tree;
    std::vector<Diagnostic> diagnostics;

    static Analysis Run(std::string text, const CheckOptions &options = {});
};

}  // namespace rms
