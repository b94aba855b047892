#pragma once

#include "preview/GenerationContext.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace preview {

// Actor areas as marks on the tiles they cover, so that a candidate tile is
// judged in constant time however many areas lie around it. Areas are only
// ever added, so a mark never has to be taken back: each tile keeps the first
// id that covered it and whether another id did too, and each id that an
// object names (to place in or to avoid) keeps its own marks.
class ActorAreaIndex {
public:
    struct Area {
        int x, y, id, radius;  // covers the tiles within radius (Chebyshev) of x, y
    };

    // `namedIds`: the ids that objects ask for by number.
    ActorAreaIndex(int side, std::span<const int> namedIds);

    void Add(GenerationContext &ctx, const Area &area);
    bool Empty() const { return first_.empty(); }
    // Does an area with this id, one of the named ids, cover the tile?
    bool Covers(TilePos p, int id) const;
    // Does an area with an id other than `id` (any id when none) cover the tile?
    bool CoveredByOtherThan(TilePos p, std::optional<int> id) const;

private:
    enum Cover : std::uint8_t {
        kNone,
        kOneId,
        kMixedIds
    };

    std::size_t At(TilePos p) const { return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(p.x); }

    int side_;
    std::unordered_map<int, std::vector<std::uint8_t>> named_;  // empty until an area of the id comes
    std::vector<std::uint8_t> cover_;
    std::vector<int> first_;
};

}  // namespace preview
