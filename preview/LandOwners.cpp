#include "preview/LandOwners.h"

#include <algorithm>

namespace preview {
namespace {

    // assign_to flags: 1 forgets the players assigned so far, 2 does not
    // remember this assignment.
    constexpr int kForgetAssigned = 1;
    constexpr int kDoNotRemember = 2;
    // assign_to mode for teams: the first free member in lobby order.
    constexpr int kInOrder = -1;

}  // namespace

std::optional<int> LandOwners::OwnerOf(const LandSpec &land)
{
    const Assignment &a = land.assignment;
    if (a.kind == AssignKind::None)
        return 0;
    if (a.flags & kForgetAssigned)
        remembered_.clear();
    // Colours follow lobby order in the preview: player n plays colour n.
    const std::optional<int> owner = a.kind == AssignKind::Team ? ByTeam(a) : ByNumber(a.number);
    if (owner && *owner > 0 && !(a.flags & kDoNotRemember))
        remembered_.push_back(*owner);
    return owner;
}

std::optional<int> LandOwners::ByNumber(int number) const
{
    if (number <= 0)  // 0 is the neutral player's land; negative leaves it unassigned
        return 0;
    if (number > ctx_.settings.players)
        return std::nullopt;
    return number;
}

int LandOwners::LobbyTeam(int player) const
{
    const std::size_t i = static_cast<std::size_t>(player - 1);
    return i < ctx_.settings.teams.size() ? std::max(0, ctx_.settings.teams[i]) : 0;
}

std::optional<int> LandOwners::ByTeam(const Assignment &assignment)
{
    std::vector<int> members;
    for (int p = 1; p <= ctx_.settings.players; ++p) {
        const bool inTeam = assignment.number == kAnyTeam || LobbyTeam(p) == assignment.number;
        if (inTeam && std::find(remembered_.begin(), remembered_.end(), p) == remembered_.end())
            members.push_back(p);
    }
    if (members.empty())
        return std::nullopt;
    if (assignment.mode == kInOrder)
        return members.front();
    return members[static_cast<std::size_t>(ctx_.rng.Below(static_cast<int>(members.size())))];
}

}  // namespace preview
