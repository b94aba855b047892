/*
 * Multi-source breadth-first search from every matching tile over eight neighbours. Each step,
 * straight or diagonal, costs one, which gives Chebyshev distance. Tiles start at cap and are only
 * lowered.
 */
#include "preview/TileDistances.h"

#include <deque>

namespace preview {

TileDistances::TileDistances(const GenerationContext &ctx, const std::function<bool(int)> &matches, int cap)
    : distance_(static_cast<std::size_t>(ctx.Tiles()), cap)
{
    std::deque<int> frontier;
    for (int t = 0; t < ctx.Tiles(); ++t)
        if (matches(t)) {
            distance_[static_cast<std::size_t>(t)] = 0;
            frontier.push_back(t);
        }
    while (!frontier.empty()) {
        const int t = frontier.front();
        frontier.pop_front();
        // Expansion stops once the next distance would reach the cap, so unreached tiles keep cap.
        // With cap 3, tiles read 0, 1, 2, and then 3 from there on.
        const int next = distance_[static_cast<std::size_t>(t)] + 1;
        if (next >= cap)
            continue;
        const int x = t % ctx.side, y = t / ctx.side;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!ctx.Inside(x + dx, y + dy))
                    continue;
                int &there = distance_[static_cast<std::size_t>(ctx.Index(x + dx, y + dy))];
                // All steps cost one and the queue is first-in, first-out, so the first value a
                // tile receives is its smallest. Each tile therefore enters the queue at most
                // once.
                if (there > next) {
                    there = next;
                    frontier.push_back(ctx.Index(x + dx, y + dy));
                }
            }
    }
}

}  // namespace preview
