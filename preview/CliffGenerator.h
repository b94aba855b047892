#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Cliffs: random walks over a coarse grid of cells that are dry, flat, far
// from land origins and from the water of land generation.
class CliffGenerator {
public:
    static void Run(GenerationContext &ctx, const CliffSpec &spec);
};

}  // namespace preview
