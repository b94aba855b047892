#pragma once

#include "preview/PreviewResult.h"
#include "preview/PreviewSettings.h"
#include "preview/ScriptModel.h"

namespace preview {

// Builds the map a script describes, in the game's order: player setup,
// lands, elevation, cliffs, terrains, connections, objects. Stops with what
// it has when the work budget runs out.
class MapGenerator {
public:
    static PreviewResult Generate(const MapScript &script, const PreviewSettings &settings);
    // Generates into a result that already holds problems of the evaluation.
    static void GenerateInto(PreviewResult &result, const MapScript &script, const PreviewSettings &settings);
};

}  // namespace preview
