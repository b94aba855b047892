/*
 * Links groups of land origins by cheapest paths and repaints the tiles around each path. Run
 * keeps a terrain snapshot and builds one Connector per connection command. The Connector turns
 * the command's kind into groups of origins, joins each group with a multi-source Dijkstra search
 * over the live terrain costs, and paints a square around every path tile by looking up the
 * snapshot's terrain in the replacement rules. Paths found later in a command cross tiles that
 * earlier paths of the same command have already repainted, so their costs see that paint.
 */
#include "preview/ConnectionGenerator.h"

#include "preview/ModelConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <queue>
#include <tuple>

namespace preview {
namespace {

    // Eight steps; the last four are diagonals, which ShortestPath charges sqrt(2) times the cost
    // of the tile entered.
    constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

    class Connector {
    public:
        Connector(GenerationContext &ctx, const ConnectionSpec &spec, const std::vector<std::int16_t> &snapshot)
            : ctx_(ctx)
            , spec_(spec)
            , snapshot_(snapshot)
        {
            // The spec's lists are copied into maps keyed by terrain, so a terrain listed twice
            // keeps its last value.
            for (const auto &[terrain, cost] : spec.cost)
                cost_[terrain] = cost;
            for (const auto &[terrain, size] : spec.size)
                size_[terrain] = size;
            for (const auto &[from, to] : spec.replace)
                replace_[from] = to;
        }

        void Run()
        {
            for (const std::vector<TilePos> &group : Groups())
                Connect(group);
        }

    private:
        // Each group is one set of origins to connect; the kinds differ only in which lands join
        // and how they are split into groups.
        std::vector<std::vector<TilePos>> Groups() const
        {
            std::vector<std::vector<TilePos>> groups;
            const auto &lands = ctx_.map.lands;
            switch (spec_.kind) {
            case ConnectKind::AllLands:
                groups.emplace_back();
                for (const LandResult &land : lands)
                    groups.back().push_back(land.origin);
                break;
            case ConnectKind::AllPlayers:
                groups.emplace_back();
                for (const LandResult &land : lands)
                    if (land.player)
                        groups.back().push_back(land.origin);
                break;
            // std::map orders the groups by team number. A player with no lobby team gets a
            // private team from TeamOf, and so a group of one, which Connect skips.
            case ConnectKind::Teams: {
                std::map<int, std::vector<TilePos>> teams;
                for (const LandResult &land : lands)
                    if (land.player)
                        teams[ctx_.TeamOf(land.player)].push_back(land.origin);
                for (auto &[team, origins] : teams)
                    groups.push_back(std::move(origins));
                break;
            }
            case ConnectKind::LandZones:
                groups.emplace_back();
                for (const LandResult &land : lands)
                    if (std::find(spec_.zones.begin(), spec_.zones.end(), land.zone) != spec_.zones.end())
                        groups.back().push_back(land.origin);
                break;
            // One two-origin group for each pair of a player land and a non-player land: 2 players
            // and 3 neutral lands give 6 groups.
            case ConnectKind::ToNonPlayer:
                for (const LandResult &player : lands) {
                    if (!player.player)
                        continue;
                    for (const LandResult &neutral : lands)
                        if (!neutral.player)
                            groups.push_back({player.origin, neutral.origin});
                }
                break;
            }
            return groups;
        }

        // Terrains with no listed cost cost 1.0, and a cost of zero or less makes the tile
        // impassable in ShortestPath. The lookup reads the live terrain, not the snapshot.
        double CostAt(int t) const
        {
            const auto it = cost_.find(ctx_.map.terrain[static_cast<std::size_t>(t)]);
            return it == cost_.end() ? 1.0 : it->second;
        }

        // Grows the network from the first origin to the nearest unconnected
        // one, again and again (or joins every pair, as the model is set).
        void Connect(const std::vector<TilePos> &origins)
        {
            // With fewer than two origins there is nothing to join.
            if (origins.size() < 2)
                return;
            // AllPairs runs one single-source, single-target search per pair, n*(n-1)/2 searches:
            // 4 origins cost 6.
            if (guess::kConnectionNetwork == guess::ConnectionNetwork::AllPairs) {
                for (std::size_t i = 0; i < origins.size(); ++i)
                    for (std::size_t j = i + 1; j < origins.size(); ++j)
                        PaintPath(ShortestPath({ctx_.Index(origins[i].x, origins[i].y)},
                                               {ctx_.Index(origins[j].x, origins[j].y)}));
                return;
            }
            // Otherwise the network starts as the first origin, and each search runs from every
            // tile already in it, so a new path may branch off the middle of an earlier one.
            std::vector<int> network{ctx_.Index(origins[0].x, origins[0].y)};
            std::vector<int> targets;
            for (std::size_t i = 1; i < origins.size(); ++i)
                targets.push_back(ctx_.Index(origins[i].x, origins[i].y));
            while (!targets.empty()) {
                const std::vector<int> path = ShortestPath(network, targets);
                // An empty path means no remaining target is reachable over passable tiles; the
                // rest of the group stays unconnected.
                if (path.empty())
                    return;
                // path.back() is always a target, the one the search reached first.
                targets.erase(std::find(targets.begin(), targets.end(), path.back()));
                PaintPath(path);
                // The whole path joins the sources, including its start tile, which is already in
                // the network, so the list may hold repeats; a repeat only queues the same source
                // twice at distance zero.
                network.insert(network.end(), path.begin(), path.end());
            }
        }

        std::vector<int> ShortestPath(const std::vector<int> &sources, const std::vector<int> &targets)
        {
            const int n = ctx_.Tiles();
            // The work is charged up front for the three per-tile arrays and the endpoint lists,
            // then once per popped entry.
            ctx_.budget.Check(static_cast<std::uint64_t>(n) + sources.size() + targets.size());
            std::vector<double> dist(static_cast<std::size_t>(n), std::numeric_limits<double>::infinity());
            std::vector<int> from(static_cast<std::size_t>(n), -1);
            std::vector<std::uint8_t> isTarget(static_cast<std::size_t>(n), 0);
            for (int t : targets)
                isTarget[static_cast<std::size_t>(t)] = 1;
            using Item = std::pair<double, int>;
            std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
            // Impassable sources are left out; if every source is impassable, the queue starts
            // empty and the search returns an empty path.
            for (int s : sources)
                if (CostAt(s) > 0) {
                    dist[static_cast<std::size_t>(s)] = 0;
                    open.push({0, s});
                }
            while (!open.empty()) {
                ctx_.budget.Check();
                const auto [d, t] = open.top();
                open.pop();
                // A tile may be queued several times as its distance falls; only the entry that
                // matches its best distance is expanded.
                if (d > dist[static_cast<std::size_t>(t)])
                    continue;
                // The first target popped is the cheapest to reach. The walk back through from
                // ends at a source, whose from is -1, and after the reverse the path runs from
                // source to target.
                if (isTarget[static_cast<std::size_t>(t)]) {
                    std::vector<int> path;
                    for (int p = t; p >= 0; p = from[static_cast<std::size_t>(p)])
                        path.push_back(p);
                    std::reverse(path.begin(), path.end());
                    return path;
                }
                const int x = t % ctx_.side, y = t / ctx_.side;
                for (const auto &step : kSteps) {
                    const int nx = x + step[0], ny = y + step[1];
                    if (!ctx_.Inside(nx, ny))
                        continue;
                    const int nt = ctx_.Index(nx, ny);
                    const double cost = CostAt(nt);
                    if (cost <= 0)
                        continue;
                    // Example: entering a tile of cost 2 diagonally adds 2 * 1.414 = 2.83, and
                    // entering it straight adds 2. Only tiles entered are charged, so a source's
                    // own cost never counts.
                    const double nd = d + cost * (step[0] && step[1] ? std::numbers::sqrt2 : 1.0);
                    if (nd < dist[static_cast<std::size_t>(nt)]) {
                        dist[static_cast<std::size_t>(nt)] = nd;
                        from[static_cast<std::size_t>(nt)] = t;
                        open.push({nd, nt});
                    }
                }
            }
            return {};
        }

        void PaintPath(const std::vector<int> &path)
        {
            for (int p : path) {
                // The width comes from the snapshot terrain under the path tile: size_ maps it to
                // a radius and a variance, and with no entry the radius is 1 with no variance.
                const int under = snapshot_[static_cast<std::size_t>(p)];
                int radius = 1, variance = 0;
                if (const auto it = size_.find(under); it != size_.end())
                    std::tie(radius, variance) = it->second;
                // The radius moves by a random amount between -|variance| and |variance| and is
                // capped at the map side. A negative result paints nothing for this tile, and
                // radius 0 paints the tile alone.
                radius = std::min(ctx_.side, radius + ctx_.rng.Between(-std::abs(variance), std::abs(variance)));
                if (radius < 0)
                    continue;
                const int x = p % ctx_.side, y = p / ctx_.side;
                ctx_.budget.Check(static_cast<std::uint64_t>(2 * radius + 1) * static_cast<std::uint64_t>(2 * radius + 1));
                for (int yy = std::max(0, y - radius); yy <= std::min(ctx_.side - 1, y + radius); ++yy)
                    for (int xx = std::max(0, x - radius); xx <= std::min(ctx_.side - 1, x + radius); ++xx) {
                        const auto q = static_cast<std::size_t>(ctx_.Index(xx, yy));
                        // The replacement is chosen by the snapshot terrain, so overlapping
                        // squares and earlier paths of the command do not chain replacements. A
                        // terrain with no rule takes the default replacement, or is left as it is
                        // when there is none.
                        const int old = snapshot_[q];
                        if (const auto it = replace_.find(old); it != replace_.end())
                            ctx_.map.terrain[q] = static_cast<std::int16_t>(it->second);
                        else if (spec_.defaultReplacement)
                            ctx_.map.terrain[q] = static_cast<std::int16_t>(*spec_.defaultReplacement);
                    }
            }
        }

        GenerationContext &ctx_;
        const ConnectionSpec &spec_;
        // This refers to Run's vector, which outlives each Connector.
        const std::vector<std::int16_t> &snapshot_;
        std::map<int, double> cost_;
        std::map<int, std::pair<int, int>> size_;
        std::map<int, int> replace_;
    };

}  // namespace

// Without accumulateConnections every command reads the terrain as it stood before any connection;
// with it, each command reads the result of the commands before it.
void ConnectionGenerator::Run(GenerationContext &ctx, const MapScript &script)
{
    std::vector<std::int16_t> snapshot = ctx.map.terrain;
    for (const ConnectionSpec &spec : script.connections) {
        if (script.accumulateConnections)
            snapshot = ctx.map.terrain;
        ctx.budget.At("connections", spec.source);
        Connector(ctx, spec, snapshot).Run();
    }
}

}  // namespace preview
