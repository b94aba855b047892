#pragma once

#include "preview/PreviewResult.h"
#include "preview/PreviewSettings.h"
#include "preview/Random.h"
#include "preview/WorkBudget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

// Zone value of tiles that belong to no land yet.
inline constexpr std::int16_t kFreeZone = -32768;
// The zone that other lands may overrun.
inline constexpr int kNoZone = -12;

// Marks the clump grower keeps between commands, so that growing a small
// patch costs no pass over the whole map: a tile is marked when its stamp
// equals the current round's.
struct ClumpScratch {
    std::vector<std::uint32_t> taken;
    std::vector<std::uint32_t> seedBlocked;
    std::vector<int> order;  // a permutation of the tiles, shuffled as seeds are drawn
    std::uint32_t round = 0;
};

// The state every generation stage works on: the map being built, the
// lobby settings, one random stream and the work budget.
struct GenerationContext {
    GenerationContext(PreviewResult &result, const PreviewSettings &settings);

    PreviewResult &map;
    const PreviewSettings &settings;
    Random rng;
    WorkBudget budget;
    int side = 0;
    std::vector<std::int16_t> zone;  // per tile, kFreeZone where no land grew
    std::vector<std::uint8_t> occupied;
    std::vector<std::uint8_t> waterAfterLands;  // for cliffs: water of land generation
    // Tiles under cliffs with the terrain they had, given back after terrains.
    std::vector<std::pair<int, std::int16_t>> underCliffs;
    ClumpScratch clumps;

    int Tiles() const { return side * side; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < side && y < side; }
    int Index(int x, int y) const { return y * side + x; }
    double AreaRatio() const { return static_cast<double>(side) * side / 10000.0; }
    int TeamOf(int player) const;  // team of a player (1-based); a private team when none
    void Problem(rms::Severity severity, const SourceRef &source, std::string message);
    // Resizes the map (override_map_size) and fills it with one terrain.
    void Reset(int newSide, int terrain);
};

}  // namespace preview
