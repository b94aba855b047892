#pragma once

#include "preview/GenerationContext.h"

#include <vector>

namespace preview {

// Distance from each tile to the nearest player land origin, for the
// start-area avoidance of hills and terrain patches.
class StartAreas {
public:
    explicit StartAreas(GenerationContext &ctx);
    double DistanceAt(int tile) const { return distance_[static_cast<std::size_t>(tile)]; }
    // Refused certainly within `certain` tiles, with a chance that fades by
    // `perTile` for each tile further out.
    bool Refuses(GenerationContext &ctx, int tile, double certain, double perTile) const;

private:
    std::vector<float> distance_;
};

}  // namespace preview
