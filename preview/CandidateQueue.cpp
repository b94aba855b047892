/*
 * Holds the tiles with their rank and original order. The unranked constructor gives each tile
 * rank 0 and marks all of them as sorted, while the ranked one marks none, so Pop sorts lazily.
 * Pop must not be called when the queue is Empty.
 */
#include "preview/CandidateQueue.h"

#include <algorithm>

namespace preview {

namespace {

    constexpr std::size_t kFirstStretch = 64;

}  // namespace

CandidateQueue::CandidateQueue(std::vector<int> tiles)
{
    entries_.reserve(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        entries_.push_back({0.0, static_cast<std::uint32_t>(i), tiles[i]});
    sorted_ = entries_.size();
}

CandidateQueue::CandidateQueue(const std::vector<int> &tiles, const std::function<double(int tile)> &rank)
{
    entries_.reserve(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        entries_.push_back({rank(tiles[i]), static_cast<std::uint32_t>(i), tiles[i]});
}

int CandidateQueue::Pop()
{
    if (next_ == sorted_) {
        const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        // Example with 1000 entries: the sorted stretches end at 64, 128, 256, 512 and finally
        // 1000.
        const std::size_t end = std::min(entries_.size(), sorted_ + std::max(kFirstStretch, sorted_));
        // nth_element puts everything below end ahead of the rest, so only that part needs a full
        // sort.
        std::nth_element(begin, entries_.begin() + static_cast<std::ptrdiff_t>(end), entries_.end());
        std::sort(begin, entries_.begin() + static_cast<std::ptrdiff_t>(end));
        sorted_ = end;
    }
    return entries_[next_++].tile;
}

}  // namespace preview
