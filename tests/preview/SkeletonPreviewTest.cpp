// Every skeleton the generator writes previews cleanly, with the players'
// lands and town centres where its settings say; a skeleton with the
// standard resources gives each player the standard per-player objects.
#include "generator/SkeletonComposer.h"
#include "preview/MapPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace preview {
namespace {

    // SkeletonComposer hands the script over in chunks through the callback; this joins them into
    // one string.
    std::string Skeleton(const GenerationSettings &settings)
    {
        std::string script;
        SkeletonComposer::Compose(settings, [&](std::string_view chunk) { script += chunk; });
        return script;
    }

    // Pointers to the flag members, so FlagSets can set or flip each one through .* without naming
    // it.
    constexpr GenerationFlag kFlags[] = {
        &GenerationSettings::m_bAvoidEdge,
        &GenerationSettings::m_bBirds,
        &GenerationSettings::m_bComments,
        &GenerationSettings::m_bExtraResources,
        &GenerationSettings::m_bFish,
        &GenerationSettings::m_bMixWater,
        &GenerationSettings::m_bRegicide,
        &GenerationSettings::m_bRelics,
        &GenerationSettings::m_bStandardResources,
        &GenerationSettings::m_bTownCenter,
        &GenerationSettings::m_bVillagers,
        &GenerationSettings::m_bWalls,
        &GenerationSettings::m_bWolves,
    };

    // All flags on, all off, and each one flipped from the defaults.
    std::vector<GenerationSettings> FlagSets()
    {
        // Starts with three sets: the defaults, all on and all off. Then one set per flag with
        // only that flag inverted. With 13 flags that is 3 + 13 = 16 sets.
        std::vector<GenerationSettings> sets(3);
        for (GenerationFlag flag : kFlags) {
            sets[1].*flag = 1;
            sets[2].*flag = 0;
            GenerationSettings flipped;
            flipped.*flag = !(flipped.*flag);
            sets.push_back(flipped);
        }
        return sets;
    }

    // Counts placed objects by name and owner, with owner 0 being gaia.
    int CountOf(const PreviewResult &r, std::string_view name, int owner)
    {
        return static_cast<int>(std::count_if(r.objects.begin(), r.objects.end(), [&](const PlacedObject &o) {
            return o.name == name && o.owner == owner;
        }));
    }

    TEST(SkeletonPreview, EverySkeletonPreviewsWithItsLandsAndTownCentres)
    {
        // 4 zone modes x 16 flag sets = 64 previews. settings is a copy, so changing its mode
        // leaves FlagSets untouched.
        for (int zoneMode = 0; zoneMode < 4; ++zoneMode)
            for (GenerationSettings settings : FlagSets()) {
                settings.m_nZoneMode = zoneMode;
                settings.m_nBaseTerrain = zoneMode * 5;  // a different base terrain per mode
                const int players = zoneMode % 2 ? 8 : 2;
                PreviewSettings lobby;
                lobby.side = 120;
                lobby.players = players;
                lobby.teams = std::vector<int>(static_cast<std::size_t>(players), 0);
                for (int p = 0; p < players; ++p)
                    lobby.teams[static_cast<std::size_t>(p)] = 1 + p % 2;
                SCOPED_TRACE("zone mode " + std::to_string(zoneMode) + ", town centre " + std::to_string(settings.m_bTownCenter));
                const PreviewResult r = MapPreview::Run(Skeleton(settings), lobby);
                ASSERT_FALSE(r.HasErrors());
                // One land per lobby player, each owned by a real player (at least 1), with its
                // origin at that player's lobby position.
                ASSERT_EQ(r.lands.size(), static_cast<std::size_t>(players));
                std::map<int, std::set<int>> zonesOfTeams;
                for (const LandResult &land : r.lands) {
                    ASSERT_GE(land.player, 1);
                    EXPECT_GT(land.tiles, 0);
                    EXPECT_EQ(r.players[static_cast<std::size_t>(land.player - 1)].pos, land.origin);
                    zonesOfTeams[1 + (land.player - 1) % 2].insert(land.zone);
                    const int centres = CountOf(r, "TOWN_CENTER", land.player);
                    EXPECT_EQ(centres, settings.m_bTownCenter ? 1 : 0);
                    if (centres) {
                        const auto tc = std::find_if(r.objects.begin(), r.objects.end(), [&](const PlacedObject &o) {
                            return o.name == "TOWN_CENTER" && o.owner == land.player;
                        });
                        // When there is a town centre, it stands exactly on the land's origin.
                        EXPECT_EQ(tc->pos, land.origin);
                    }
                }
                // The zone sets add up to the player count only if no zone repeats within a team.
                if (zoneMode == 0) {  // own zones
                    EXPECT_EQ(zonesOfTeams[1].size() + zonesOfTeams[2].size(), static_cast<std::size_t>(players));
                }
                // All of team 1 shares one zone, and team 2's zones differ from it. Mode 3 is
                // checked only for lands and town centres.
                if (zoneMode == 1) {  // by team
                    EXPECT_EQ(zonesOfTeams[1].size(), 1u);
                    EXPECT_NE(zonesOfTeams[1], zonesOfTeams[2]);
                }
                if (zoneMode == 2) {  // one shared zone
                    EXPECT_EQ(zonesOfTeams[1], zonesOfTeams[2]);
                }
            }
    }

    // Four players on a 168-tile map with extra resources off, so only the standard per-player
    // objects are counted.
    TEST(SkeletonPreview, StandardResourcesComeForEveryPlayer)
    {
        GenerationSettings settings;
        settings.m_nBaseTerrain = 9;  // GRASS
        settings.m_bExtraResources = 0;
        PreviewSettings lobby;
        lobby.side = 168;
        lobby.players = 4;
        const PreviewResult r = MapPreview::Run(Skeleton(settings), lobby);
        ASSERT_FALSE(r.HasErrors());
        for (int player = 1; player <= 4; ++player) {
            SCOPED_TRACE(player);
            EXPECT_EQ(CountOf(r, "TOWN_CENTER", player), 1);
            EXPECT_EQ(CountOf(r, "VILLAGER", player), 3);
            EXPECT_EQ(CountOf(r, "SCOUT", player), 1);
        }
        // The resources near the players are gaia's: forage 6, gold 7 + 4 + 4,
        // stone 5 + 4, sheep 4 + 2 x 2, boar 2, trees 2 + 3 per player.
        EXPECT_EQ(CountOf(r, "FORAGE", 0), 4 * 6);
        EXPECT_EQ(CountOf(r, "GOLD", 0), 4 * 15);
        EXPECT_EQ(CountOf(r, "STONE", 0), 4 * 9);
        EXPECT_EQ(CountOf(r, "SHEEP", 0), 4 * 8);
        EXPECT_EQ(CountOf(r, "BOAR", 0), 4 * 2);
        EXPECT_EQ(CountOf(r, "OAKTREE", 0), 4 * 5);
    }

}  // namespace
}  // namespace preview
