#include "preview/ClumpGrower.h"

#include "preview/ModelConstants.h"

#include <algorithm>
#include <array>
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
    // A taken tile's neighbours are keyed by the 5x5 windows around them,
    // which all lie in the 7x7 square around the tile: each tile of that
    // square is judged once, not once for every window it lies in.
    auto takeTile = [&](std::size_t clump, int t) {
        scratch.marks[static_cast<std::size_t>(t)].taken = round;
        plan.take(t);
        ++placed;
        const int x = t % side, y = t / side;
        std::array<std::array<bool, 7>, 7> same{};
        bool judged = false;
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto &step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (!ctx.Inside(nx, ny) || taken(ctx.Index(nx, ny)))
                continue;
            if (!judged) {
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        same[static_cast<std::size_t>(dy + 3)][static_cast<std::size_t>(dx + 3)] = ctx.Inside(x + dx, y + dy) && plan.sameKind(ctx.Index(x + dx, y + dy));
                judged = true;
            }
            ctx.budget.Check(25);
            int count = 1;
            for (int wy = step[1] - 2; wy <= step[1] + 2; ++wy)
                for (int wx = step[0] - 2; wx <= step[0] + 2; ++wx)
                    count += same[static_cast<std::size_t>(wy + 3)][static_cast<std::size_t>(wx + 3)] ? 1 : 0;
            const int key = guess::kGrowthKeyBase + ctx.rng.Below(guess::kGrowthKeyNoise) - plan.clumping * count;
            queues[clump].push({key, counter++, ctx.Index(nx, ny)});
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
