// The map preview of the default skeleton script and of a dense script, with
// 8 players, from Miniature to Ludicrous; drawing a Medium map; parsing the
// same script as the baseline. After the table: how the time grows with the
// map's area, and the goals (Medium <= 100 ms, Ludicrous <= 1.5 s, drawing a
// Medium map <= 10 ms).

#include "bench/BenchmarkRun.h"
#include "generator/SkeletonComposer.h"
#include "language/SyntaxTree.h"
#include "preview/MapPreview.h"
#include "render/MapRenderer.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdio>
#include <map>

namespace {

std::string Skeleton()
{
    std::string text;
    SkeletonComposer::Compose(GenerationSettings{}, [&](std::string_view chunk) { text.append(chunk); });
    return text;
}

// Everything at once: many lands, hills, cliffs, layered terrains, paths and
// scaled objects, the way busy community scripts are written.
constexpr std::string_view kDense = R"(
<PLAYER_SETUP>
random_placement
<LAND_GENERATION>
base_terrain WATER
create_player_lands { terrain_type GRASS land_percent 60 base_size 12 other_zone_avoidance_distance 6 clumping_factor 15 }
create_land { terrain_type DESERT land_percent 6 base_size 8 land_position 50 50 zone 3 other_zone_avoidance_distance 4 }
create_land { terrain_type DIRT land_percent 3 base_size 5 zone 4 }
create_land { terrain_type DIRT land_percent 3 base_size 5 zone 5 }
<ELEVATION_GENERATION>
create_elevation 7 { base_terrain GRASS number_of_tiles 3000 number_of_clumps 20 set_scale_by_size }
create_elevation 4 { base_terrain DESERT number_of_tiles 800 number_of_clumps 6 set_scale_by_groups spacing 2 }
<CLIFF_GENERATION>
min_number_of_cliffs 5
max_number_of_cliffs 9
<TERRAIN_GENERATION>
create_terrain FOREST { base_terrain GRASS land_percent 12 number_of_clumps 40 set_scale_by_groups spacing_to_other_terrain_types 2 set_avoid_player_start_areas 14 }
create_terrain PINE_FOREST { base_terrain GRASS land_percent 4 number_of_clumps 30 set_scale_by_groups }
create_terrain DEEP_WATER { base_terrain WATER land_percent 20 number_of_clumps 12 spacing_to_other_terrain_types 4 }
create_terrain GRASS2 { base_terrain GRASS land_percent 10 number_of_clumps 100 clumping_factor 5 height_limits 2 7 }
create_terrain DIRT3 { base_terrain GRASS land_percent 100 number_of_clumps 400 clumping_factor 2 set_scale_by_groups }
<CONNECTION_GENERATION>
create_connect_all_players_land { replace_terrain WATER SHALLOW replace_terrain DEEP_WATER SHALLOW replace_terrain FOREST GRASS terrain_cost DEEP_WATER 7 terrain_cost WATER 5 terrain_size WATER 2 1 }
<OBJECTS_GENERATION>
create_object TOWN_CENTER { set_place_for_every_player max_distance_to_players 0 }
create_object VILLAGER { set_place_for_every_player min_distance_to_players 6 max_distance_to_players 6 }
create_object GOLD { set_place_for_every_player set_gaia_object_only number_of_objects 7 set_tight_grouping min_distance_to_players 12 max_distance_to_players 16 min_distance_group_placement 7 max_distance_to_other_zones 7 }
create_object STONE { set_place_for_every_player set_gaia_object_only number_of_objects 5 set_tight_grouping min_distance_to_players 14 max_distance_to_players 18 min_distance_group_placement 7 }
create_object FORAGE { set_place_for_every_player set_gaia_object_only number_of_objects 6 set_tight_grouping min_distance_to_players 10 max_distance_to_players 12 }
create_object SHEEP { set_place_for_every_player set_gaia_object_only number_of_objects 4 min_distance_to_players 7 max_distance_to_players 9 }
create_object DEER { set_place_for_every_player set_gaia_object_only number_of_objects 4 number_of_groups 2 set_loose_grouping min_distance_to_players 14 max_distance_to_players 24 set_circular_placement }
create_object GOLD { number_of_groups 8 number_of_objects 4 set_tight_grouping set_scaling_to_map_size min_distance_to_players 40 min_distance_group_placement 9 avoid_forest_zone 2 }
create_object STONE { number_of_groups 6 number_of_objects 4 set_tight_grouping set_scaling_to_map_size min_distance_to_players 40 min_distance_group_placement 9 }
create_object RELIC { number_of_objects 8 set_scaling_to_map_size min_distance_to_players 25 temp_min_distance_group_placement 20 }
create_object OAKTREE { number_of_objects 40 set_scaling_to_map_size min_distance_to_players 12 avoid_forest_zone 3 }
create_object FISH { number_of_objects 30 set_scaling_to_map_size min_distance_group_placement 4 max_distance_to_other_zones 2 }
create_object WOLF { number_of_objects 12 set_scaling_to_map_size min_distance_to_players 30 }
)";

// Eight players split into two teams, alternating 1 and 2 so each team has four. The 60 s budget
// is set far above the 1.5 s goal for Ludicrous.
preview::PreviewSettings Lobby(int side)
{
    preview::PreviewSettings settings;
    settings.side = side;
    settings.players = 8;
    settings.teams = {1, 2, 1, 2, 1, 2, 1, 2};
    settings.budgetMs = 60000;
    return settings;
}

// state.range(0) is the side registered by Sides. The script is composed once before the loop, so
// only the preview is timed; the settings are rebuilt on each iteration.
void PreviewSkeleton(benchmark::State &state)
{
    const std::string script = Skeleton();
    for (auto _ : state)
        benchmark::DoNotOptimize(preview::MapPreview::Run(script, Lobby(static_cast<int>(state.range(0)))).objects.data());
}

// The dense script runs through the same sides and settings as the skeleton, so the two families
// can be compared row by row.
void PreviewDense(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(preview::MapPreview::Run(kDense, Lobby(static_cast<int>(state.range(0)))).objects.data());
}

// Parses the same skeleton the preview runs. PrintGrowth divides each preview time by this figure
// to print "Nx the parse".
void ParseBaseline(benchmark::State &state)
{
    const std::string script = Skeleton();
    for (auto _ : state)
        benchmark::DoNotOptimize(rms::Parser::Parse(script).nodes.data());
}

// The preview runs once, outside the loop, on a 168-tile Medium map, so only MapRenderer::Render
// is timed, at 4 pixels per tile.
void RenderMedium(benchmark::State &state)
{
    const preview::PreviewResult map = preview::MapPreview::Run(Skeleton(), Lobby(168));
    RenderOptions options;
    options.tilePixels = 4;
    for (auto _ : state)
        benchmark::DoNotOptimize(MapRenderer::Render(map, options).constBits());
}

// The map sides from Miniature (80) to Ludicrous (480); 168 is Medium and 480 is Ludicrous in the
// goals that main prints. PrintGrowth walks this array in order, so it must stay sorted by size
// for neighbouring rows to make sense.
constexpr int kSides[] = {80, 120, 168, 240, 360, 480};

// Each side becomes an argument, so the runs are named like "PreviewSkeleton/168". Ms and main
// look up these names, so the arguments and the lookups must stay in step.
void Sides(benchmark::internal::Benchmark *b)
{
    for (int side : kSides)
        b->Arg(side);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(ParseBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewSkeleton)->Apply(Sides);
BENCHMARK(PreviewDense)->Apply(Sides);
BENCHMARK(RenderMedium)->Unit(benchmark::kMillisecond);

// Prints the usual table, then keeps each run's time so the growth table and the goals can be
// printed once all runs are done.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Only plain iteration runs with no error and at least one iteration are kept; aggregate
        // rows such as mean or median are skipped. The stored value is the mean real seconds per
        // iteration, and a later run with the same name overwrites an earlier one.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }

    // Returns milliseconds, or NAN for a name that never ran (for example one left out by a
    // filter); NAN then carries through every ratio and prints as nan.
    double Ms(const std::string &name) const
    {
        const auto it = m_seconds.find(name);
        return it == m_seconds.end() ? NAN : it->second * 1000;
    }

    // Time per 1000 tiles at each size, and the exponent of time against area
    // between neighbouring sizes (1 = linear in the area).
    void PrintGrowth(const std::string &family) const
    {
        std::printf("\n%s: ms per 1000 tiles, and growth exponent against area\n", family.c_str());
        // previousMs starts as NAN, so the first size prints no exponent.
        double previousMs = NAN, previousArea = NAN;
        for (int side : kSides) {
            const double ms = Ms(family + "/" + std::to_string(side));
            const double area = static_cast<double>(side) * side;
            std::printf("  %3d x %-3d %9.2f ms  %6.3f ms/1000 tiles", side, side, ms, ms / area * 1000);
            // The exponent is log(time ratio) / log(area ratio). From 80 to 120 the area grows
            // 2.25x (6400 to 14400 tiles): 10 ms then 22.5 ms gives 1, linear in the area; 10 ms
            // then 50.6 ms gives 2.
            if (!std::isnan(previousMs))
                std::printf("  exponent %.2f", std::log(ms / previousMs) / std::log(area / previousArea));
            std::printf("  (%.0fx the parse)\n", ms / Ms("ParseBaseline"));
            previousMs = ms;
            previousArea = area;
        }
    }

private:
    // Seconds per iteration, keyed by the full run name.
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication is built, so the application starts without a display. The
    // application must exist before any benchmark runs, because RenderMedium draws with Qt.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    GrowthReporter reporter;
    // If the runs fail, the program returns 1 without the growth table or the goals.
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    reporter.PrintGrowth("PreviewSkeleton");
    reporter.PrintGrowth("PreviewDense");
    // The goals are only printed next to the measured times; nothing checks them, and the program
    // returns 0 whatever the figures are.
    std::printf("\nGoals: Medium <= 100 ms, Ludicrous <= 1500 ms, drawing Medium <= 10 ms\n");
    std::printf("  skeleton Medium %.1f ms, Ludicrous %.1f ms\n", reporter.Ms("PreviewSkeleton/168"), reporter.Ms("PreviewSkeleton/480"));
    std::printf("  dense    Medium %.1f ms, Ludicrous %.1f ms\n", reporter.Ms("PreviewDense/168"), reporter.Ms("PreviewDense/480"));
    std::printf("  drawing  Medium %.2f ms\n", reporter.Ms("RenderMedium"));
    return 0;
}
