/*
 * Builds the condition labels for one lobby setup in a fixed order: the size labels of the nearest
 * lobby size, the player count, each player's team, the size of each numbered team, the team
 * count, then the game mode, position and edition labels.
 */
#include "preview/LobbyLabels.h"

#include "preview/MapSizes.h"

#include <algorithm>
#include <map>

namespace preview {

std::vector<std::string> LobbyLabels::For(const PreviewSettings &settings)
{
    std::vector<std::string> labels;
    const MapSize &size = MapSizes::Nearest(settings.side);
    labels.emplace_back(size.modernLabel);
    if (!size.legacyLabel.empty())
        labels.emplace_back(size.legacyLabel);
    const int players = std::clamp(settings.players, 1, 8);
    labels.push_back(std::to_string(players) + "_PLAYER_GAME");

    std::map<int, int> teamSizes;
    for (int p = 1; p <= players; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 1);
        // Teams are clamped to 0..4, and players past the teams list get 0; team 0 is counted here
        // but gets no SIZE label and does not add to the team count.
        const int team = i < settings.teams.size() ? std::clamp(settings.teams[i], 0, 4) : 0;
        labels.push_back("PLAYER" + std::to_string(p) + "_TEAM" + std::to_string(team));
        ++teamSizes[team];
    }
    int teams = 0;
    // The map walks teams in ascending order: with 3 players on teams {2,1,0} this gives
    // TEAM1_SIZE1, TEAM2_SIZE1 and then 2_TEAM_GAME.
    for (const auto &[team, count] : teamSizes)
        if (team > 0) {
            ++teams;
            labels.push_back("TEAM" + std::to_string(team) + "_SIZE" + std::to_string(count));
        }
    labels.push_back(std::to_string(teams) + "_TEAM_GAME");
    if (!settings.gameMode.empty())
        labels.push_back(settings.gameMode);
    if (settings.teamTogether)
        labels.emplace_back("FIXED_POSITIONS");
    labels.emplace_back("DARK_AGE_START");
    if (settings.edition >= rms::Edition::Patch)
        labels.emplace_back("UP_AVAILABLE");
    if (settings.edition == rms::Edition::Patch)
        labels.emplace_back("UP_EXTENSION");
    if (settings.edition == rms::Edition::Current)
        labels.emplace_back("DE_AVAILABLE");
    return labels;
}

}  // namespace preview
