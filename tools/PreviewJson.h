#pragma once

#include "preview/PreviewStats.h"

#include <nlohmann/json.hpp>

// Whether the figures carry the map's land and water, tile by tile.
enum class LandMask {
    Leave,
    Include
};

// The --stats figures of one preview as JSON.
class PreviewJson {
public:
    static nlohmann::json Of(const preview::PreviewStats &stats, LandMask mask);
};
