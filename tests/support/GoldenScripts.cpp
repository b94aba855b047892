/*
 * Builds the table of golden scripts, each a named settings record, and reads each one's
 * checked-in file.
 */
#include "tests/support/GoldenScripts.h"

#include "tests/support/ComposedScripts.h"

namespace {

GenerationSettings Named(GenerationSettings settings, const std::string &name)
{
    settings.m_strFileName = name;
    return settings;
}

// Starts from the defaults and sets only the four zone fields.
GenerationSettings Zone(std::int32_t mode, std::int32_t baseTerrain, std::int32_t playerTerrain, std::int32_t distance)
{
    GenerationSettings settings;
    settings.m_nZoneMode = mode;
    settings.m_nBaseTerrain = baseTerrain;
    settings.m_nPlayerTerrain = playerTerrain;
    settings.m_nZoneDistance = distance;
    return settings;
}

}  // namespace

const std::vector<GoldenScript> &GoldenScripts()
{
    // The lambda runs once, on the first call; after the list is built, each record's file name is
    // set to its golden name.
    static const std::vector<GoldenScript> scripts = [] {
        std::vector<GoldenScript> list{
            {"Filename", GenerationSettings{}},
            {"AllFlagsOn", AllFlags(1)},
            {"AllFlagsOff", AllFlags(0)},
            {"ZoneOwn", Zone(0, 22, 13, 8)},
            {"ZoneTeam", Zone(1, 9, 6, 6)},
            {"ZoneShared", Zone(2, 3, 1, 5)},
            {"ZoneRandom", Zone(3, 16, 11, 1)},
        };
        for (GoldenScript &golden : list)
            golden.settings = Named(golden.settings, golden.name);
        return list;
    }();
    return scripts;
}

std::string GoldenBytes(const GoldenScript &golden)
{
    // Reads NAME.rms from the golden directory the build defines; ReadBytes throws if the file
    // cannot be opened.
    return ReadBytes(std::filesystem::path(MAPSMITH_GOLDEN_DIR) / (golden.name + ".rms"));
}
