#pragma once

#include "preview/PreviewResult.h"

#include <map>
#include <string>
#include <vector>

namespace preview {

// The figures of a preview that can be compared with what the script asked.
struct PreviewStats {
    struct LandFigures {
        int command = 0;
        int line = 0;  // from 1
        int player = 0;
        int asked = 0;
        int tiles = 0;
        TilePos origin;
    };

    int side = 0;
    std::map<std::string, double> terrainShare;  // terrain name -> share of tiles
    std::vector<LandFigures> lands;
    std::map<std::string, int> objectCounts;  // object name -> count
    std::map<int, std::map<std::string, int>> objectsByPlayer;  // owner (0 gaia) -> name -> count
    std::vector<PlayerStart> players;
    // A row of tiles per y, x from left to right: '#' land, '.' water.
    std::vector<std::string> landMask;

    static PreviewStats Of(const PreviewResult &result);
};

}  // namespace preview
