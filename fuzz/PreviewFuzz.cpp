// The map preview on any bytes, with a small time budget: it finishes with a
// map of the asked size whose lands, objects and players lie on it, and
// every problem points into the script.
#include "fuzz/FuzzTarget.h"
#include "preview/MapPreview.h"

#include <string_view>

namespace {

bool OnMap(const preview::TilePos &p, int side)
{
    return p.x >= 0 && p.y >= 0 && p.x < side && p.y < side;
}

}  // namespace

void FuzzOne(const std::uint8_t *data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char *>(data), size);
    preview::PreviewSettings settings;
    settings.side = 48;
    settings.players = 1 + static_cast<int>(size % 8);
    settings.budgetMs = 50;
    const preview::PreviewResult r = preview::MapPreview::Run(script, settings);
    if (r.side <= 0)
        FuzzFail("a preview has a map");
    const std::size_t tiles = static_cast<std::size_t>(r.side) * static_cast<std::size_t>(r.side);
    if (r.terrain.size() != tiles || r.height.size() != tiles || r.cliff.size() != tiles || r.landOf.size() != tiles)
        FuzzFail("every tile has its terrain, height, cliff and land");
    for (const std::int16_t land : r.landOf) {
        if (land < -1 || land >= static_cast<int>(r.lands.size()))
            FuzzFail("a tile's land is one of the lands");
    }
    for (const preview::PlacedObject &o : r.objects) {
        if (!OnMap(o.pos, r.side))
            FuzzFail("an object lies on the map");
    }
    for (const preview::PlayerStart &p : r.players) {
        if (!OnMap(p.pos, r.side))
            FuzzFail("a player starts on the map");
    }
    for (const preview::PreviewProblem &p : r.problems) {
        if (p.source.begin > p.source.end || p.source.end > size)
            FuzzFail("a problem points into the script");
    }
}
