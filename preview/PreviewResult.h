#pragma once

#include "language/Diagnostic.h"
#include "preview/ScriptModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace preview {

struct TilePos {
    int x = 0;
    int y = 0;
    bool operator==(const TilePos &) const = default;
};

// One thing the preview could not do as the script asked, or ignored.
struct PreviewProblem {
    rms::Severity severity = rms::Severity::Warning;
    SourceRef source;
    std::string message;
};

struct PlacedObject {
    int object = 0;
    std::string name;  // the constant's name as the script gave it
    TilePos pos;
    int owner = 0;  // 0 = gaia, 1..8 = player
    int command = 0;  // index into MapScript::objects
};

struct LandResult {
    int command = 0;  // index into MapScript::lands
    int player = 0;  // 0 for neutral lands
    TilePos origin;
    int zone = 0;
    int asked = 0;  // tiles the script asked for (the growth target)
    int tiles = 0;  // tiles the land holds at the end of land generation
};

struct PlayerStart {
    int player = 0;
    int team = 0;
    TilePos pos;
};

// What a preview produces: the map, what stands on it, and what went wrong.
struct PreviewResult {
    int side = 0;
    // The lobby that made this map (after clamping), for telling how to make it again.
    std::uint64_t seed = 0;
    int lobbyPlayers = 0;
    std::vector<std::int16_t> terrain;  // terrain id per tile, row by row (y * side + x)
    std::vector<std::uint8_t> height;
    std::vector<std::uint8_t> cliff;  // 1 where a cliff stands
    std::vector<std::int16_t> landOf;  // index into lands per tile, -1 outside every land
    std::vector<LandResult> lands;
    std::vector<PlacedObject> objects;
    std::vector<PlayerStart> players;
    std::vector<PreviewProblem> problems;
    MapScript script;  // what the evaluation produced (sources of lands and objects)
    bool timedOut = false;

    int Index(TilePos p) const { return p.y * side + p.x; }
    bool HasErrors() const;
};

}  // namespace preview
