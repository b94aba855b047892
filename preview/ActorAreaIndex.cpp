#include "preview/ActorAreaIndex.h"

#include <algorithm>
#include <cstdlib>

namespace preview {

bool ActorAreaIndex::Area::Covers(TilePos p) const
{
    return std::max(std::abs(p.x - x), std::abs(p.y - y)) <= radius;
}

ActorAreaIndex::ActorAreaIndex(int side)
    : side_(side)
    , perRow_((side + kBucketSide - 1) / kBucketSide)
    , buckets_(static_cast<std::size_t>(perRow_) * static_cast<std::size_t>(perRow_))
{
}

void ActorAreaIndex::Add(GenerationContext &ctx, const Area &area)
{
    const int index = static_cast<int>(areas_.size());
    areas_.push_back(area);
    // Areas centred off the map still reach the tiles they cover.
    const long long r = area.radius;
    const int x0 = static_cast<int>(std::clamp<long long>(area.x - r, 0, side_ - 1));
    const int x1 = static_cast<int>(std::clamp<long long>(area.x + r, 0, side_ - 1));
    const int y0 = static_cast<int>(std::clamp<long long>(area.y - r, 0, side_ - 1));
    const int y1 = static_cast<int>(std::clamp<long long>(area.y + r, 0, side_ - 1));
    if (area.x + r < 0 || area.y + r < 0 || area.x - r >= side_ || area.y - r >= side_)
        return;
    for (int by = y0 / kBucketSide; by <= y1 / kBucketSide; ++by)
        for (int bx = x0 / kBucketSide; bx <= x1 / kBucketSide; ++bx) {
            ctx.budget.Check();
            buckets_[static_cast<std::size_t>(by * perRow_ + bx)].push_back(index);
        }
}

}  // namespace preview
