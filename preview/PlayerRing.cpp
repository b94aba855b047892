/*
 * Lays player lands around one ring. Order fixes the sequence of players, shuffling either single
 * players or whole teams with ctx.rng. Place walks that sequence to give each land a slot, turns
 * slots into angles, then jitters the radius and clamps each origin inside the map. All randomness
 * comes from ctx.rng in a fixed order (the shuffle, then the start angle, then one radius draw per
 * land), so the same seed repeats the layout.
 */
#include "preview/PlayerRing.h"

#include "preview/ModelConstants.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace preview {

std::vector<int> PlayerRing::Order(GenerationContext &ctx)
{
    const int players = ctx.settings.players;
    std::vector<int> order;
    if (!ctx.settings.teamTogether) {
        for (int p = 1; p <= players; ++p)
            order.push_back(p);
        // A Fisher–Yates style shuffle from the back: each position is swapped with one drawn from
        // ctx.rng among those not yet fixed.
        for (int i = players - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)],
                      order[static_cast<std::size_t>(ctx.rng.Below(i + 1))]);
        return order;
    }
    // std::map orders teams by team number and keeps lobby order inside each team; only whole team
    // blocks are shuffled below.
    std::map<int, std::vector<int>> teams;
    for (int p = 1; p <= players; ++p)
        teams[ctx.TeamOf(p)].push_back(p);
    std::vector<std::vector<int>> groups;
    for (auto &[team, members] : teams)
        groups.push_back(std::move(members));
    for (int i = static_cast<int>(groups.size()) - 1; i > 0; --i)
        std::swap(groups[static_cast<std::size_t>(i)],
                  groups[static_cast<std::size_t>(ctx.rng.Below(i + 1))]);
    for (const auto &group : groups)
        order.insert(order.end(), group.begin(), group.end());
    return order;
}

void PlayerRing::Place(GenerationContext &ctx, const RingShape &shape, std::vector<RingLand> &lands)
{
    if (lands.empty())
        return;
    const double s = ctx.side;
    double cx = s / 2, cy = s / 2;
    // These defaults stand when the script gives no circle radius and its borders leave no box.
    double radius = guess::kRingRadius * s;
    double variance = guess::kRingVariance;
    if (shape.circleRadius) {
        // The radius is a percentage of the side, kept to 0..50: 40 on a side of 120 gives 48
        // tiles. A negative variance counts as none.
        radius = std::clamp(shape.circleRadius->first, 0.0, 50.0) / 100.0 * s;
        variance = std::max(0.0, shape.circleRadius->second);
    } else {
        // Borders shrink the box: left 10 and right 20 on side 100 give x0 10 and x1 80, so the
        // centre x is 45. If the borders meet or cross, the defaults stay.
        const double x0 = shape.left / 100 * s, x1 = s - shape.right / 100 * s;
        const double y0 = shape.top / 100 * s, y1 = s - shape.bottom / 100 * s;
        if (x1 > x0 && y1 > y0) {
            cx = (x0 + x1) / 2;
            cy = (y0 + y1) / 2;
            radius = guess::kRingRadius * std::min(x1 - x0, y1 - y0);
        }
    }

    // The lands of one player take consecutive slots; players go in ring order.
    std::vector<RingLand *> slots;
    std::vector<int> teamOfSlot;
    // Only lands whose player is in Order (1..players) get a slot. Any other land is left with its
    // origin untouched.
    for (int player : Order(ctx))
        for (RingLand &land : lands)
            if (land.player == player) {
                slots.push_back(&land);
                teamOfSlot.push_back(ctx.TeamOf(player));
            }

    const double start = ctx.rng.Unit() * 2 * std::numbers::pi;
    const int n = static_cast<int>(slots.size());
    std::vector<double> angles(static_cast<std::size_t>(n));
    if (shape.groupedByTeam && radius > 0) {
        // One ring position per team; members 2 x base size apart along the ring.
        std::vector<int> teamStarts;
        // A new block starts wherever the team changes between neighbouring slots. If teams are
        // not kept together, one team can form several blocks.
        for (int i = 0; i < n; ++i)
            if (i == 0 || teamOfSlot[static_cast<std::size_t>(i)] != teamOfSlot[static_cast<std::size_t>(i - 1)])
                teamStarts.push_back(i);
        const int teams = static_cast<int>(teamStarts.size());
        for (int t = 0; t < teams; ++t) {
            const int first = teamStarts[static_cast<std::size_t>(t)];
            const int last = t + 1 < teams ? teamStarts[static_cast<std::size_t>(t + 1)] : n;
            const double centre = start + 2 * std::numbers::pi * t / teams;
            // The angle step is arc length over radius, using the first member's base size: with
            // base size 10 and radius 40, step is 0.5 rad.
            const double step = 2.0 * slots[static_cast<std::size_t>(first)]->baseSize / radius;
            // Members are centred on the block's position: three members sit at -0.5, 0 and +0.5
            // steps.
            for (int i = first; i < last; ++i)
                angles[static_cast<std::size_t>(i)] = centre + step * (i - first - (last - first - 1) / 2.0);
        }
    } else {
        // Equal spacing from the random start: four slots land 90 degrees apart.
        for (int i = 0; i < n; ++i)
            angles[static_cast<std::size_t>(i)] = start + 2 * std::numbers::pi * i / n;
    }

    for (int i = 0; i < n; ++i) {
        RingLand &land = *slots[static_cast<std::size_t>(i)];
        // With u between -1 and 1, variance 10 on radius 40 moves r between 36 and 44 tiles.
        const double u = ctx.rng.Unit() * 2 - 1;
        const double r = radius * (1 + u * variance / 100.0);
        const double a = angles[static_cast<std::size_t>(i)];
        // This keeps a base's width from the edge, e.g. 10..89 for base 10 on side 100. Capping lo
        // at half the side and raising hi to lo keeps the range non-empty for large bases.
        const int lo = std::min(land.baseSize, ctx.side / 2);
        const int hi = std::max(lo, ctx.side - 1 - land.baseSize);
        land.origin.x = std::clamp(static_cast<int>(std::lround(cx + r * std::cos(a))), lo, hi);
        land.origin.y = std::clamp(static_cast<int>(std::lround(cy + r * std::sin(a))), lo, hi);
    }
}

}  // namespace preview
