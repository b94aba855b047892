#pragma once

#include "language/Edition.h"

#include <atomic>
#include <cstdint>
#include <memory>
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
    // Once set, the run stops as soon as it can, as if past its budget: the
    // program is on its way out, say, and nobody waits for the map.
    std::shared_ptr<const std::atomic<bool>> stop;
};

}  // namespace preview
