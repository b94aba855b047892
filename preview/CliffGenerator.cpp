/*
 * Places cliffs on a grid of square cells, each guess::kCliffCell tiles across. A cell becomes a
 * candidate when it is flat and dry after land generation, and far enough from every land's origin
 * and from water. Each cliff is a random walk over candidate cells of one height, drawn as a
 * one-tile line through the cell centres. The cells around the walk are then removed from the
 * candidates, so later cliffs keep their distance. Drawn tiles get the under-cliffs terrain, and
 * their earlier terrain is saved in ctx.underCliffs. The budget is charged before each costly
 * loop.
 */
#include "preview/CliffGenerator.h"

#include "preview/ModelConstants.h"
#include "preview/TerrainTable.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace preview {
namespace {

    // Neighbouring entries are 45 degrees apart, so (d + 1) % 8 and (d + 7) % 8 turn one step
    // either way.
    constexpr int kDirections[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

    class CliffWalker {
    public:
        CliffWalker(GenerationContext &ctx, const CliffSpec &spec)
            : ctx_(ctx)
            , spec_(spec)
            , cells_(ctx.side / guess::kCliffCell)
        {
        }

        void Run()
        {
            // A map narrower than one cell gets no cliffs.
            if (cells_ <= 0)
                return;
            FindCandidates();
            const int lo = std::max(0, spec_.minNumber);
            // The upper bound is maxNumber less one but never below lo, and the count is capped at
            // guess::kMaxCount. Example: minNumber 3 and maxNumber 2 give lo 3 and hi 3.
            const int hi = std::max(lo, spec_.maxNumber - 1);
            const int count = std::min(ctx_.rng.Between(lo, hi), guess::kMaxCount);
            for (int i = 0; i < count; ++i)
                Walk();
        }

    private:
        std::size_t Cell(int cx, int cy) const { return static_cast<std::size_t>(cy * cells_ + cx); }

        // Candidate cells are flat, so one tile tells the height of all.
        int CellHeight(int cell) const
        {
            const int c = guess::kCliffCell;
            // cell % cells_ is the column and cell / cells_ the row; multiplying by c gives the
            // cell's top-left tile.
            return ctx_.map.height[static_cast<std::size_t>(ctx_.Index(cell % cells_ * c, cell / cells_ * c))];
        }

        void FindCandidates()
        {
            candidate_.assign(static_cast<std::size_t>(cells_ * cells_), 0);
            MeasureWater();
            const int c = guess::kCliffCell;
            // minTerrainDistance counts cells. It is clamped to [0, side] before it is turned into
            // tiles, so the product stays small.
            const long long waterGap = std::clamp(spec_.minTerrainDistance, 0, ctx_.side) * c;
            for (int cy = 0; cy < cells_; ++cy)
                for (int cx = 0; cx < cells_; ++cx) {
                    // The charge covers the cell's tiles plus one distance test per land.
                    ctx_.budget.Check(c * c + ctx_.map.lands.size());
                    const int x0 = cx * c, y0 = cy * c;
                    const int h = ctx_.map.height[static_cast<std::size_t>(ctx_.Index(x0, y0))];
                    bool ok = true;
                    for (int y = y0; y < y0 + c && ok; ++y)
                        for (int x = x0; x < x0 + c && ok; ++x) {
                            const auto t = static_cast<std::size_t>(ctx_.Index(x, y));
                            // The scan stops at the first water tile or change of height.
                            ok = !ctx_.waterAfterLands[t] && ctx_.map.height[t] == h;
                        }
                    const int mx = x0 + c / 2, my = y0 + c / 2;
                    for (const LandResult &land : ctx_.map.lands)
                        if (ok && std::hypot(mx - land.origin.x, my - land.origin.y) < guess::kCliffOriginDistance)
                            ok = false;
                    // A gap of 0 skips the water test.
                    if (ok && waterGap > 0)
                        ok = !WaterWithin(mx, my, static_cast<int>(waterGap));
                    candidate_[Cell(cx, cy)] = ok;
                }
        }

        bool WaterWithin(int x, int y, int r) const
        {
            // With no water on the map every distance stays at the int maximum, so this is always
            // false.
            return waterDistance_[static_cast<std::size_t>(ctx_.Index(x, y))] <= r;
        }

        // Chebyshev distance from each tile to the water of land generation.
        void MeasureWater()
        {
            // A breadth-first search that starts from every water tile at once. Tiles leave the
            // deque in order of distance, and diagonal steps cost 1, so the first visit to a tile
            // gives its Chebyshev distance.
            waterDistance_.assign(static_cast<std::size_t>(ctx_.Tiles()), std::numeric_limits<int>::max());
            std::deque<int> frontier;
            for (int t = 0; t < ctx_.Tiles(); ++t)
                if (ctx_.waterAfterLands[static_cast<std::size_t>(t)]) {
                    waterDistance_[static_cast<std::size_t>(t)] = 0;
                    frontier.push_back(t);
                }
            while (!frontier.empty()) {
                const int t = frontier.front();
                frontier.pop_front();
                for (const auto &d : kDirections) {
                    const int nx = t % ctx_.side + d[0], ny = t / ctx_.side + d[1];
                    if (!ctx_.Inside(nx, ny))
                        continue;
                    int &there = waterDistance_[static_cast<std::size_t>(ctx_.Index(nx, ny))];
                    if (there == std::numeric_limits<int>::max()) {
                        there = waterDistance_[static_cast<std::size_t>(t)] + 1;
                        frontier.push_back(ctx_.Index(nx, ny));
                    }
                }
            }
        }

        void Walk()
        {
            // The open list is rebuilt for each walk, because earlier walks cleared cells.
            std::vector<int> open;
            ctx_.budget.Check(static_cast<std::uint64_t>(cells_) * static_cast<std::uint64_t>(cells_));
            for (int i = 0; i < cells_ * cells_; ++i)
                if (candidate_[static_cast<std::size_t>(i)])
                    open.push_back(i);
            if (open.empty())
                return;
            int cell = open[static_cast<std::size_t>(ctx_.rng.Below(static_cast<int>(open.size())))];
            const int length = ctx_.rng.Between(std::max(1, spec_.minLength), std::max(1, spec_.maxLength));
            int dir = ctx_.rng.Below(8);
            std::vector<int> path{cell};
            // Example: curliness 40 turns one step one way on rolls below 0.2 and the other way on
            // rolls from 0.2 to 0.4; otherwise the walk goes straight.
            const double turn = std::clamp(spec_.curliness, 0, 100) / 100.0;
            for (int step = 1; step < length; ++step) {
                ctx_.budget.Check(3 * path.size());
                const double roll = ctx_.rng.Unit();
                if (roll < turn / 2)
                    dir = (dir + 7) % 8;
                else if (roll < turn)
                    dir = (dir + 1) % 8;
                // The walk tries straight ahead first, then the two neighbouring directions. It
                // ends early when no neighbour is a candidate cell of the same height that isn't
                // already on the path.
                const int tries[3] = {dir, (dir + 1) % 8, (dir + 7) % 8};
                int next = -1;
                for (int d : tries) {
                    const int nx = cell % cells_ + kDirections[d][0], ny = cell / cells_ + kDirections[d][1];
                    if (nx < 0 || ny < 0 || nx >= cells_ || ny >= cells_ || !candidate_[Cell(nx, ny)])
                        continue;
                    // A cliff runs along one level: it never climbs a slope.
                    if (CellHeight(ny * cells_ + nx) != CellHeight(cell))
                        continue;
                    if (std::find(path.begin(), path.end(), ny * cells_ + nx) != path.end())
                        continue;
                    next = ny * cells_ + nx;
                    // The direction follows the step actually taken, so later turns are relative
                    // to it.
                    dir = d;
                    break;
                }
                if (next < 0)
                    break;
                path.push_back(next);
                cell = next;
            }
            Draw(path);
            // Each path cell clears the square of cells within gap of it, the path itself
            // included, so no cell is used twice. Example: a gap of 1 clears 3 by 3 cells around
            // each cell.
            const int gap = std::clamp(spec_.minDistanceCliffs, 0, cells_);
            ctx_.budget.Check(path.size() * static_cast<std::uint64_t>(2 * gap + 1) * static_cast<std::uint64_t>(2 * gap + 1));
            for (int p : path)
                for (int dy = -gap; dy <= gap; ++dy)
                    for (int dx = -gap; dx <= gap; ++dx) {
                        const int nx = p % cells_ + dx, ny = p / cells_ + dy;
                        if (nx >= 0 && ny >= 0 && nx < cells_ && ny < cells_)
                            candidate_[Cell(nx, ny)] = 0;
                    }
        }

        // A line through the cell centres, one tile wide.
        void Draw(const std::vector<int> &path)
        {
            const int c = guess::kCliffCell;
            auto centre = [&](int cell) { return TilePos{cell % cells_ * c + c / 2, cell / cells_ * c + c / 2}; };
            for (std::size_t i = 0; i < path.size(); ++i) {
                const TilePos a = centre(path[i]);
                const TilePos b = i + 1 < path.size() ? centre(path[i + 1]) : a;
                // Steps is the Chebyshev distance between the centres. The last cell pairs with
                // itself, giving a single tile. Neighbouring segments share their end tiles, which
                // Mark ignores the second time.
                const int steps = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
                for (int s = 0; s <= steps; ++s) {
                    const int x = a.x + (steps ? (b.x - a.x) * s / steps : 0);
                    const int y = a.y + (steps ? (b.y - a.y) * s / steps : 0);
                    if (ctx_.Inside(x, y))
                        Mark(ctx_.Index(x, y));
                }
            }
        }

        // The tile takes the terrain laid under cliffs, which terrain patches
        // of other base terrains leave alone until it reverts.
        void Mark(int t)
        {
            const auto ti = static_cast<std::size_t>(t);
            // A tile already marked is skipped, so the saved terrain is the one it had before its
            // first cliff.
            if (ctx_.map.cliff[ti])
                return;
            ctx_.map.cliff[ti] = 1;
            ctx_.underCliffs.push_back({t, ctx_.map.terrain[ti]});
            ctx_.map.terrain[ti] = static_cast<std::int16_t>(TerrainTable::kUnderCliffs);
        }

        GenerationContext &ctx_;
        const CliffSpec &spec_;
        int cells_;
        std::vector<std::uint8_t> candidate_;
        std::vector<int> waterDistance_;
    };

}  // namespace

void CliffGenerator::Run(GenerationContext &ctx, const CliffSpec &spec)
{
    // This is only a warning: the walker goes on, and the std::max guards in Run and Walk shape
    // the count and length.
    if (spec.minNumber > spec.maxNumber || spec.minLength > spec.maxLength)
        ctx.Problem(rms::Severity::Warning, spec.source,
                    "A minimum above its maximum: the game may crash on this; the preview made fewer cliffs");
    ctx.budget.At("cliffs", spec.source);
    CliffWalker(ctx, spec).Run();
}

}  // namespace preview
