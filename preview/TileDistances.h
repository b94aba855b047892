#pragma once

#include "preview/GenerationContext.h"

#include <functional>
#include <vector>

namespace preview {

// Chebyshev distance from every tile to the nearest tile that matches, capped
// at `cap` (tiles farther than that, or on a map with no match, read cap).
class TileDistances {
public:
    TileDistances(const GenerationContext &ctx, const std::function<bool(int tile)> &matches, int cap);
    int At(int tile) const { return distance_[static_cast<std::size_t>(tile)]; }

private:
    std::vector<int> distance_;
};

}  // namespace preview
