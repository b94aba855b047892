#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Terrain patches in script order, each only on its base terrain, then
// beaches where land meets water.
class TerrainGenerator {
public:
    static void Run(GenerationContext &ctx, const MapScript &script);
};

}  // namespace preview
