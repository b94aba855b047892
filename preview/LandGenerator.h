#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Land generation: the base terrain, every land's origin (player lands on the
// ring), then all lands growing at once, round-robin, each from its own
// lowest-key-first queue, until they reach their size or are blocked.
class LandGenerator {
public:
    static void Run(GenerationContext &ctx, const MapScript &script);
};

}  // namespace preview
