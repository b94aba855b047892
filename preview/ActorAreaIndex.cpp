/*
 * Records actor areas on grids of side by side tiles, allocated on the first Add. Every tile gets
 * a cover state and the first id that covered it. Each named id gets its own 0/1 grid once an area
 * of that id arrives. Queries then read a single tile and never search the areas.
 */
#include "preview/ActorAreaIndex.h"

#include <algorithm>

namespace preview {

ActorAreaIndex::ActorAreaIndex(int side, std::span<const int> namedIds)
    : side_(side)
{
    // Named ids start with empty grids, so Covers answers false until an area of that id is added.
    for (int id : namedIds)
        named_.try_emplace(id);
}

void ActorAreaIndex::Add(GenerationContext &ctx, const Area &area)
{
    const auto tiles = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_);
    if (first_.empty()) {
        cover_.assign(tiles, kNone);
        first_.assign(tiles, 0);
    }
    // Areas centred off the map still reach the tiles they cover.
    const long long r = area.radius;
    // Example on a side of 100: an area at x = -3 with radius 2 is skipped. With radius 5 it
    // covers columns 0 to 2.
    if (area.x + r < 0 || area.y + r < 0 || area.x - r >= side_ || area.y - r >= side_)
        return;
    const int x0 = static_cast<int>(std::clamp<long long>(area.x - r, 0, side_ - 1));
    const int x1 = static_cast<int>(std::clamp<long long>(area.x + r, 0, side_ - 1));
    const int y0 = static_cast<int>(std::clamp<long long>(area.y - r, 0, side_ - 1));
    const int y1 = static_cast<int>(std::clamp<long long>(area.y + r, 0, side_ - 1));
    // The budget is charged for the clipped rectangle, not for the full square.
    ctx.budget.Check(static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(y1 - y0 + 1));
    const auto named = named_.find(area.id);
    std::vector<std::uint8_t> *own = named != named_.end() ? &named->second : nullptr;
    if (own && own->empty())
        own->assign(tiles, 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::size_t t = At({x, y});
            if (cover_[t] == kNone) {
                cover_[t] = kOneId;
                first_[t] = area.id;
            } else if (cover_[t] == kOneId && first_[t] != area.id) {
                cover_[t] = kMixedIds;
            }
            if (own)
                (*own)[t] = 1;
        }
}

bool ActorAreaIndex::Covers(TilePos p, int id) const
{
    const auto named = named_.find(id);
    return named != named_.end() && !named->second.empty() && named->second[At(p)];
}

bool ActorAreaIndex::CoveredByOtherThan(TilePos p, std::optional<int> id) const
{
    if (first_.empty())
        return false;
    const std::size_t t = At(p);
    // When id is none, first_[t] != id is always true, so any covered tile counts.
    return cover_[t] == kMixedIds || (cover_[t] == kOneId && first_[t] != id);
}

}  // namespace preview
