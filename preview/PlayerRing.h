#pragma once

#include "preview/GenerationContext.h"

#include <optional>
#include <utility>
#include <vector>

namespace preview {

// One land that sits on the players' ring.
struct RingLand {
    int player = 0;
    int baseSize = 3;
    TilePos origin;  // filled by Place
};

struct RingShape {
    std::optional<std::pair<double, double>> circleRadius;  // radius %, variance
    double left = 0, right = 0, top = 0, bottom = 0;  // borders in percent
    bool groupedByTeam = false;
};

// Places player lands on one shared ring: equal spacing from a random start,
// teammates in consecutive places when the lobby keeps teams together.
class PlayerRing {
public:
    static void Place(GenerationContext &ctx, const RingShape &shape, std::vector<RingLand> &lands);
    // Players in ring order (lobby numbers from 1).
    static std::vector<int> Order(GenerationContext &ctx);
};

}  // namespace preview
