// coast-overlap: how well the preview draws a coastline that a script encodes
// as many small lands. For each land the script makes on a map of water, the
// encoded land is the disc of the tiles it asks for around its origin; the
// score is the intersection over the union of the encoded land (all discs
// together) and the land the preview draws (every tile that is not water
// after the whole preview). 1 is a perfect match.
//
//   coast-overlap [--side N] [--players N] FILE...

#include "preview/MapPreview.h"
#include "preview/TerrainTable.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double Overlap(const preview::PreviewResult &r)
{
    const int side = r.side;
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    for (const preview::LandResult &land : r.lands) {
        const preview::LandSpec &spec = r.script.lands[static_cast<std::size_t>(land.command)];
        if (preview::TerrainTable::IsWater(spec.terrain))
            continue;
        const double radius = std::sqrt(std::max(1, land.asked) / 3.14159265358979);
        const int reach = static_cast<int>(std::ceil(radius));
        for (int y = land.origin.y - reach; y <= land.origin.y + reach; ++y)
            for (int x = land.origin.x - reach; x <= land.origin.x + reach; ++x)
                if (x >= 0 && y >= 0 && x < side && y < side
                    && std::hypot(x - land.origin.x, y - land.origin.y) <= radius)
                    encoded[static_cast<std::size_t>(y * side + x)] = 1;
    }
    long both = 0, either = 0;
    for (std::size_t t = 0; t < encoded.size(); ++t) {
        const bool drawn = !preview::TerrainTable::IsWater(r.terrain[t]);
        both += drawn && encoded[t];
        either += drawn || encoded[t];
    }
    return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

}  // namespace

int main(int argc, char **argv)
{
    preview::PreviewSettings settings;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        const std::string option = argv[first];
        if (option == "--side")
            settings.side = std::stoi(argv[first + 1]);
        else if (option == "--players")
            settings.players = std::stoi(argv[first + 1]);
        else
            break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: coast-overlap [--side N] [--players N] FILE...\n");
        return 2;
    }
    for (int i = first; i < argc; ++i) {
        const preview::PreviewResult r = preview::MapPreview::Run(Read(argv[i]), settings);
        std::printf("%.3f\t%zu lands\t%s\n", Overlap(r), r.lands.size(), argv[i]);
    }
    return 0;
}
