#pragma once

#include "preview/PreviewSettings.h"

#include <string>
#include <vector>

namespace preview {

// The condition labels the game defines for a set of lobby choices: map
// size, player and team counts, game mode, team positions and edition.
class LobbyLabels {
public:
    static std::vector<std::string> For(const PreviewSettings &settings);
};

}  // namespace preview
