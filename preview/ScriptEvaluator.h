#pragma once

#include "language/SyntaxTree.h"
#include "preview/PreviewResult.h"
#include "preview/PreviewSettings.h"
#include "preview/ScriptModel.h"

#include <string_view>
#include <vector>

namespace preview {

// Walks a parsed script as the game reads it for one set of lobby choices:
// predefined labels, #define and #const, if branches, random blocks, rnd and
// math, token aliases; the result is the plain description of the map.
// Words the game would skip are skipped here too, and listed.
class ScriptEvaluator {
public:
    static MapScript Evaluate(std::string_view script, const rms::SyntaxTree &tree,
                              const PreviewSettings &settings, std::vector<PreviewProblem> &problems);
};

}  // namespace preview
