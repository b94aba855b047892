#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Hills: a compact footprint on the command's base terrain, away from player
// starts, then heights that rise one step per `spacing` tiles from the rim.
class ElevationGenerator {
public:
    static void Run(GenerationContext &ctx, const MapScript &script);
};

}  // namespace preview
