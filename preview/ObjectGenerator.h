#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Objects in script order: per player land, per land id or map-wide, with
// counts, groups, distance bands, terrain rules, spacing and actor areas.
class ObjectGenerator {
public:
    static void Run(GenerationContext &ctx, const MapScript &script);
};

}  // namespace preview
