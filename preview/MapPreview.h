#pragma once

#include "preview/PreviewResult.h"
#include "preview/PreviewSettings.h"

#include <string_view>

namespace preview {

// The whole preview: parse the script's bytes, evaluate it for the lobby
// settings and build the map. Same bytes, settings and seed, same result.
class MapPreview {
public:
    static PreviewResult Run(std::string_view script, const PreviewSettings &settings);
};

}  // namespace preview
