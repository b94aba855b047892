// The candidate queue hands out ranked tiles in the order a stable sort by
// rank gives, across the stretches it sorts one after another, however far a
// command reads.
#include "preview/CandidateQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace preview {
namespace {

    TEST(CandidateQueue, RankedTilesComeLowestFirstWithTiesInTheirGivenOrder)
    {
        std::mt19937 random(5);
        // Sizes around the stretch boundaries (64, 128, 256...), few ranks so that ties abound.
        for (const int size : {0, 1, 63, 64, 65, 129, 257, 1000, 5000}) {
            std::vector<int> tiles(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i)
                tiles[static_cast<std::size_t>(i)] = (i * 7919) % std::max(1, size) + 1000 * (i % 3);
            std::vector<double> rankOf(static_cast<std::size_t>(size * 3 + 3000));
            for (double &r : rankOf)
                r = static_cast<double>(random() % 9);
            auto rank = [&](int tile) { return rankOf[static_cast<std::size_t>(tile)]; };
            std::vector<int> expected = tiles;
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return rank(a) < rank(b); });

            CandidateQueue queue(tiles, rank);
            std::vector<int> got;
            while (!queue.Empty())
                got.push_back(queue.Pop());
            EXPECT_EQ(got, expected) << size << " tiles";
        }
    }

    TEST(CandidateQueue, UnrankedTilesComeInTheGivenOrder)
    {
        CandidateQueue queue({5, 3, 9, 3});
        std::vector<int> got;
        while (!queue.Empty())
            got.push_back(queue.Pop());
        EXPECT_EQ(got, (std::vector<int>{5, 3, 9, 3}));
    }

}  // namespace
}  // namespace preview
