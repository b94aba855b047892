#pragma once

#include "language/Edition.h"

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// The lobby choices a preview is made for.
struct PreviewSettings {
    int side = 168;  // map side in tiles (see MapSizes)
    int players = 4;  // 1 to 8
    std::vector<int> teams;  // team per player (1-based lobby order); 0 or missing: no team
    bool teamTogether = true;
    std::string gameMode = "RANDOM_MAP";  // a game-mode label, or empty
    rms::Edition edition = rms::Edition::Current;
    std::uint64_t seed = 1;
    int budgetMs = 5000;  // a run that takes longer stops and says so
};

}  // namespace preview
