#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

namespace preview {

// Connections: cheapest paths by terrain cost between the chosen land
// origins, painted by the replacement rules in the path's width.
class ConnectionGenerator {
public:
    static void Run(GenerationContext &ctx, const MapScript &script);
};

}  // namespace preview
