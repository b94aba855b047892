#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace preview {

// The tiles that placement tries in turn: in the order given or, ranked,
// lowest rank first with equal ranks in the order given. Ranked tiles are
// sorted a stretch at a time, each stretch as long as all before it, since a
// command mostly takes only the first few of a whole map's tiles: taking k
// of n tiles costs about n log k, not n log n.
class CandidateQueue {
public:
    explicit CandidateQueue(std::vector<int> tiles);
    CandidateQueue(const std::vector<int> &tiles, const std::function<double(int tile)> &rank);

    bool Empty() const { return next_ == entries_.size(); }
    int Pop();

private:
    struct Entry {
        double rank;
        std::uint32_t order;
        int tile;
        bool operator<(const Entry &o) const { return rank != o.rank ? rank < o.rank : order < o.order; }
    };

    std::vector<Entry> entries_;
    std::size_t sorted_ = 0;  // entries_ before this are in their final order
    std::size_t next_ = 0;
};

}  // namespace preview
