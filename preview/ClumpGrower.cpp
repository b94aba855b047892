#include "preview/ClumpGrower.h"

#include "preview/ModelConstants.h"

#include <algorithm>
#include <queue>

namespace preview {
namespace {

    struct Entry {
        int key;
        std::uint32_t order;
        int tile;
        bool operator>(const Entry &o) const { return key != o.key ? key > o.key : order > o.order; }
    };
    using MinQueue = std::priority_queue<Entry, std::vector<Entry>, std::greater<>>;

}  // namespace

int ClumpGrower::Grow(GenerationContext &ctx, const Plan &plan)
{
    if (plan.clumps <= 0 || plan.tiles <= 0)
        return 0;
    const int side = ctx.side;
    ClumpScratch &scratch = ctx.clumps;
    const std::uint32_t round = ++scratch.round;
    auto taken = [&](int t) { return scratch.marks[static_cast<std::size_t>(t)].taken == round; };

    std::vector<MinQueue> queues;
    std::uint32_t counter = 0;
    int placed = 0;
    auto keyOf = [&](int t) {
        ctx.budget.Check(25);
        const int x = t % side, y = t / side;
        int same = 1;
        for (int yy = y - 2; yy <= y + 2; ++yy)
            for (int xx = x - 2; xx <= x + 2; ++xx)
                if (ctx.Inside(xx, yy) && plan.sameKind(ctx.Index(xx, yy)))
                    ++same;
        return guess::kGrowthKeyBase + ctx.rng.Below(guess::kGrowthKeyNoise) - plan.clumping * same;
    };
    auto takeTile = [&](std::size_t clump, int t) {
        scratch.marks[static_cast<std::size_t>(t)].taken = round;
        plan.take(t);
        ++placed;
        const int x = t % side, y = t / side;
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto &step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (ctx.Inside(nx, ny) && !taken(ctx.Index(nx, ny)))
                queues[clump].push({keyOf(ctx.Index(nx, ny)), counter++, ctx.Index(nx, ny)});
        }
    };

    // Seeds: tiles drawn at random without repeats (a partial shuffle of the
    // kept permutation), each far enough from the seeds before it.
    std::vector<int> &order = scratch.order;
    for (int i = ctx.Tiles() - 1; i >= 0 && static_cast<int>(queues.size()) < plan.clumps && placed < plan.tiles; --i) {
        ctx.budget.Check();
        const int j = ctx.rng.Below(i + 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        const int t = order[static_cast<std::size_t>(i)];
        const ClumpScratch::Marks &marks = scratch.marks[static_cast<std::size_t>(t)];
        if (marks.seedBlocked == round || marks.taken == round || !plan.accepts(t))
            continue;
        queues.emplace_back();
        takeTile(queues.size() - 1, t);
        const int x = t % side, y = t / side, r = plan.seedSpacing;
        for (int yy = std::max(0, y - r); yy <= std::min(side - 1, y + r); ++yy)
            for (int xx = std::max(0, x - r); xx <= std::min(side - 1, x + r); ++xx)
                scratch.marks[static_cast<std::size_t>(ctx.Index(xx, yy))].seedBlocked = round;
    }

    // Round-robin over the clumps that can still grow; an exhausted clump
    // leaves the round, so that rounds cost what the growing clumps do.
    std::vector<std::size_t> growing(queues.size());
    for (std::size_t c = 0; c < growing.size(); ++c)
        growing[c] = c;
    while (!growing.empty() && placed < plan.tiles) {
        std::size_t kept = 0;
        for (std::size_t g = 0; g < growing.size(); ++g) {
            const std::size_t c = growing[g];
            MinQueue &queue = queues[c];
            bool grew = false;
            while (!queue.empty() && placed < plan.tiles) {
                ctx.budget.Check();
                const int t = queue.top().tile;
                queue.pop();
                if (taken(t) || !plan.accepts(t))
                    continue;
                takeTile(c, t);
                grew = true;
                break;
            }
            if (grew)
                growing[kept++] = c;
        }
        growing.resize(kept);
    }
    return placed;
}

}  // namespace preview
