#pragma once

#include "preview/GenerationContext.h"

#include <vector>

namespace preview {

// Actor areas by where they lie: the map is cut into square buckets and each
// area is listed in the buckets it overlaps, so that a tile is tested only
// against the few areas that can reach it.
class ActorAreaIndex {
public:
    struct Area {
        int x, y, id, radius;
        bool Covers(TilePos p) const;
    };

    explicit ActorAreaIndex(int side);

    void Add(GenerationContext &ctx, const Area &area);
    bool Empty() const { return areas_.empty(); }
    // Areas whose square may hold the tile, each listed once.
    template <typename Fn>
    void ForAreasAt(GenerationContext &ctx, TilePos p, Fn &&fn) const
    {
        const std::vector<int> &bucket = buckets_[Bucket(p.x, p.y)];
        ctx.budget.Check(bucket.size());
        for (int i : bucket)
            fn(areas_[static_cast<std::size_t>(i)]);
    }

private:
    static constexpr int kBucketSide = 16;
    std::size_t Bucket(int x, int y) const
    {
        return static_cast<std::size_t>(y / kBucketSide * perRow_ + x / kBucketSide);
    }

    int side_;
    int perRow_;
    std::vector<Area> areas_;
    std::vector<std::vector<int>> buckets_;
};

}  // namespace preview
