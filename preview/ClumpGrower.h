#pragma once

#include "preview/GenerationContext.h"

#include <functional>

namespace preview {

// Grows patches from seed tiles, round-robin, each from its own
// lowest-key-first queue; a tile's neighbours are keyed lower (taken sooner)
// the more tiles of the same kind stand in the 5x5 window around it.
class ClumpGrower {
public:
    using TileTest = std::function<bool(int tile)>;
    using TileAction = std::function<void(int tile)>;

    struct Plan {
        int clumps = 1;
        int tiles = 0;  // total over all clumps
        int clumping = 20;
        int seedSpacing = 2;  // seeds keep this far apart (Chebyshev)
        TileTest accepts;  // may the patch take this tile now?
        TileTest sameKind;  // counts toward the clumping window
        TileAction take;  // the patch takes the tile
    };

    // Returns how many tiles the patches took.
    static int Grow(GenerationContext &ctx, const Plan &plan);
};

}  // namespace preview
