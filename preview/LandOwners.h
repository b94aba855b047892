#pragma once

#include "preview/GenerationContext.h"
#include "preview/ScriptModel.h"

#include <optional>
#include <vector>

namespace preview {

// Who owns each land a create_land makes, in script order: assign_to_player,
// and assign_to by player, colour or team with its mode and flags. Players
// given a land by assign_to are remembered, so that "any team" hands each
// land to a player who has none yet.
class LandOwners {
public:
    explicit LandOwners(GenerationContext &ctx)
        : ctx_(ctx)
    {
    }

    // The player (1..players), 0 for a neutral land, nothing when the land
    // is not made (its player is absent, or its team has no player left).
    std::optional<int> OwnerOf(const LandSpec &land);

private:
    std::optional<int> ByNumber(int number) const;
    std::optional<int> ByTeam(const Assignment &assignment);
    int LobbyTeam(int player) const;

    GenerationContext &ctx_;
    std::vector<int> remembered_;
};

}  // namespace preview
