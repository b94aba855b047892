// Hostile scripts and settings: truncated and random scripts, huge and
// negative numbers, the smallest and largest player counts. The preview
// must end, within its work budget, with a map and clear problems.
#include "generator/SkeletonComposer.h"
#include "preview/MapPreview.h"
#include "preview/Random.h"
#include "language/LanguageTables.h"
#include "tests/support/DeepScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace preview {
namespace {

    // Builds a complete script by appending each chunk that the composer passes to the callback,
    // starting from default generation settings. The truncation test cuts this text at many
    // points.
    std::string Skeleton()
    {
        std::string script;
        SkeletonComposer::Compose(GenerationSettings{}, [&](std::string_view chunk) { script += chunk; });
        return script;
    }

    // Bundles one run's settings: map side, player count and a work budget in milliseconds, which
    // is 5000 unless given. Some callers pass a side the game cannot use, such as -10, to check
    // that it gets bounded.
    PreviewSettings Lobby(int side, int players, int budgetMs = 5000)
    {
        PreviewSettings s;
        s.side = side;
        s.players = players;
        s.budgetMs = budgetMs;
        return s;
    }

    // Every run must return at least this much, however bad its script: a positive side, exactly
    // side*side terrain entries, and every placed object inside the square. ASSERT_GT returns from
    // this helper when it fails, so the size check never runs on a side that is not positive.
    void ExpectAMap(const PreviewResult &r)
    {
        ASSERT_GT(r.side, 0);
        EXPECT_EQ(r.terrain.size(), static_cast<std::size_t>(r.side) * static_cast<std::size_t>(r.side));
        for (const PlacedObject &o : r.objects)
            EXPECT_TRUE(o.pos.x >= 0 && o.pos.y >= 0 && o.pos.x < r.side && o.pos.y < r.side);
    }

    TEST(PreviewRobustness, TruncatedSkeletonsPreview)
    {
        const std::string script = Skeleton();
        // The step is a 23rd of the script length, so with the empty prefix included this tries 23
        // or 24 prefixes. Each cut falls wherever it lands, often mid-word or mid-block. The whole
        // script is never run, since cut stays below its size.
        for (std::size_t cut = 0; cut < script.size(); cut += script.size() / 23)
            ExpectAMap(MapPreview::Run(std::string_view(script).substr(0, cut), Lobby(80, 3)));
    }

    TEST(PreviewRobustness, RandomWordSoupPreviews)
    {
        // The vocabulary mixes section headers, commands, braces, conditionals, random blocks,
        // directives, constants, attributes, negative and oversized numbers, expression pieces,
        // comment markers and two raw non-ASCII bytes. Random sequences of these produce
        // unbalanced blocks and stray tokens.
        const std::vector<std::string> words = {
            "<LAND_GENERATION>", "<OBJECTS_GENERATION>", "<TERRAIN_GENERATION>", "<ELEVATION_GENERATION>",
            "<CLIFF_GENERATION>", "<CONNECTION_GENERATION>", "create_land", "create_player_lands", "create_object",
            "create_terrain", "create_elevation", "create_connect_all_lands", "{", "}", "if", "else", "endif",
            "start_random", "percent_chance", "end_random", "#define", "#const", "GRASS", "WATER", "GOLD",
            "land_percent", "number_of_tiles", "base_size", "number_of_objects", "number_of_groups",
            "min_distance_to_players", "-7", "0", "100", "99999999", "rnd(5,1)", "(", "+", ")", "/*", "*/",
            "\xff\xfe", "set_place_for_every_player", "terrain_cost", "replace_terrain", "height_limits"};
        // A fixed seed gives the same 40 scripts on every run, so a failure reproduces.
        Random rng(42);
        for (int round = 0; round < 40; ++round) {
            std::string script;
            const int length = rng.Between(1, 300);
            // Words are joined by a space, or by a newline only when Below(5) returns zero.
            for (int i = 0; i < length; ++i)
                script += words[static_cast<std::size_t>(rng.Below(static_cast<int>(words.size())))] + (rng.Below(5) ? " " : "\n");
            // The player count cycles from 1 to 8 with the round, and a 2000 ms budget keeps each
            // soup short.
            ExpectAMap(MapPreview::Run(script, Lobby(60, 1 + round % 8, 2000)));
        }
    }

    TEST(PreviewRobustness, HugeAndNegativeNumbersAreBoundedAndReported)
    {
        // Every kind of numeric setting is pushed out of range: negative counts and sizes, an
        // exponent literal, values near the 32-bit limit, a negative map size override, and
        // minimums set above their maximums for cliffs and player distances.
        const std::string script =
            "<PLAYER_SETUP>\noverride_map_size -5\n"
            "<LAND_GENERATION>\nbase_terrain GRASS\n"
            "create_player_lands { land_percent 1e300 base_size 999999999 circle_radius 99999 -5 "
            "left_border -400 other_zone_avoidance_distance 2000000000 }\n"
            "create_land { number_of_tiles -50 base_size -3 land_position 500 -20 zone 99999 }\n"
            "<ELEVATION_GENERATION>\ncreate_elevation 999999 { number_of_tiles 2000000000 number_of_clumps -4 spacing -2 }\n"
            "<CLIFF_GENERATION>\nmin_number_of_cliffs 9 max_number_of_cliffs 2 min_length_of_cliff 999999\n"
            "<TERRAIN_GENERATION>\ncreate_terrain FOREST { base_terrain GRASS number_of_clumps 2000000000 land_percent 300 "
            "spacing_to_other_terrain_types 99999 }\n"
            "<OBJECTS_GENERATION>\ncreate_object GOLD { number_of_objects 2000000000 number_of_groups 99999999 "
            "set_scaling_to_map_size group_placement_radius 99999 min_distance_group_placement 99999 }\n"
            "create_object STONE { min_distance_to_players 30 max_distance_to_players 5 set_place_for_every_player }\n";
        // These are the smallest and largest player counts.
        for (int players : {1, 8}) {
            const auto start = std::chrono::steady_clock::now();
            // The side of -10 must be raised to a legal side on its own, inside a 1500 ms budget.
            const PreviewResult r = MapPreview::Run(script, Lobby(-10, players, 1500));
            const auto took = std::chrono::steady_clock::now() - start;
            ExpectAMap(r);
            EXPECT_EQ(r.side, 36);  // the smallest side the game takes
            // The lobby's player count survives, even though the script asks for absurd player
            // lands.
            EXPECT_EQ(r.players.size(), static_cast<std::size_t>(players));
            // Bounding values must not be silent: at least one problem is reported.
            EXPECT_FALSE(r.problems.empty());
            // Generous: the budget plus the time to notice it, on a loaded machine.
            EXPECT_LT(took, std::chrono::seconds(20));
        }
    }

    // The budget counts work, so a cut preview is the same map on every run,
    // and it says in which stage and at which line it stopped.
    TEST(PreviewRobustness, ARunPastItsBudgetStopsTheSameWayEveryTimeAndSaysWhere)
    {
        // There are 200 commands, each asking for 9000 objects, far more work than a 200 ms budget
        // allows, so the run is cut in the objects stage.
        std::string objects = "<LAND_GENERATION>\nbase_terrain GRASS\n<OBJECTS_GENERATION>\n";
        for (int i = 0; i < 200; ++i)
            objects += "create_object GOLD { number_of_objects 9000 temp_min_distance_group_placement 3 }\n";
        // Lands are checked while their origins are painted and while they grow.
        std::string lands = "<LAND_GENERATION>\nbase_terrain WATER\n";
        // There are 1000 player-land commands with a huge base size, so the budget runs out in the
        // lands stage, before any objects.
        for (int i = 0; i < 1000; ++i)
            lands += "create_player_lands { terrain_type GRASS base_size 100000 other_zone_avoidance_distance 40 }\n";
        // Row holds a reference to its script, so it relies on objects and lands outliving the
        // rows array, which they do within this test.
        struct Row {
            const char *name;
            const std::string &script;
            std::string where;
        };
        // The last field is the text the first error message must contain to say where the run
        // stopped.
        const Row rows[] = {{"objects", objects, "in objects at line "}, {"lands", lands, "in lands at line "}};
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            // Two identical runs must stop at the same point, because the budget measures work and
            // not wall time.
            const PreviewResult first = MapPreview::Run(row.script, Lobby(480, 8, 200));
            const PreviewResult second = MapPreview::Run(row.script, Lobby(480, 8, 200));
            EXPECT_TRUE(first.timedOut);
            EXPECT_TRUE(first.HasErrors());
            ExpectAMap(first);
            // The first error-severity problem is taken as the stop report.
            const auto stopped = std::find_if(first.problems.begin(), first.problems.end(),
                                              [](const PreviewProblem &p) { return p.severity == rms::Severity::Error; });
            ASSERT_NE(stopped, first.problems.end());
            EXPECT_NE(stopped->message.find(row.where), std::string::npos) << stopped->message;
            // Determinism is checked on terrain, then on objects by type and position in order,
            // then on problem messages in order.
            EXPECT_EQ(first.terrain, second.terrain);
            EXPECT_EQ(first.objects.size(), second.objects.size());
            EXPECT_TRUE(std::equal(first.objects.begin(), first.objects.end(), second.objects.begin(), second.objects.end(),
                                   [](const PlacedObject &a, const PlacedObject &b) { return a.object == b.object && a.pos == b.pos; }));
            ASSERT_EQ(first.problems.size(), second.problems.size());
            for (std::size_t i = 0; i < first.problems.size(); ++i)
                EXPECT_EQ(first.problems[i].message, second.problems[i].message);
        }
    }

    // A mebibyte of nothing but nesting previews, and what stands at the
    // bottom of 100,000 levels still counts.
    TEST(PreviewRobustness, AMebibyteOfNestingPreviews)
    {
        // Each nested script from the shared set must still yield a valid map on a 60-tile side
        // with 2 players.
        for (const DeepScript &deep : DeepScripts()) {
            SCOPED_TRACE(deep.name);
            ExpectAMap(MapPreview::Run(deep.text, Lobby(60, 2)));
        }
        // A is defined, so every one of the 100,000 nested ifs is true. The innermost base_terrain
        // WATER must therefore override GRASS.
        std::string script = "#define A\n<LAND_GENERATION>\nbase_terrain GRASS\n";
        for (int i = 0; i < 100000; ++i)
            script += "if A\n";
        script += "base_terrain WATER\n";
        for (int i = 0; i < 100000; ++i)
            script += "endif\n";
        const PreviewResult r = MapPreview::Run(script, Lobby(60, 2));
        ExpectAMap(r);
        // The expected tile value comes from the language's constant table rather than a literal.
        const auto water = static_cast<std::int16_t>(rms::tables::FindConstant("WATER")->value);
        EXPECT_TRUE(std::all_of(r.terrain.begin(), r.terrain.end(), [&](std::int16_t t) { return t == water; }));
    }

    // A run told to stop stops at its next check, as if past its budget,
    // whether it is placing objects or growing lands.
    TEST(PreviewRobustness, ARunToldToStopStops)
    {
        // These are the same two workloads as in the budget test, one heavy in objects and one
        // heavy in lands.
        std::string objects = "<LAND_GENERATION>\nbase_terrain GRASS\n<OBJECTS_GENERATION>\n";
        for (int i = 0; i < 200; ++i)
            objects += "create_object GOLD { number_of_objects 9000 temp_min_distance_group_placement 3 }\n";
        std::string lands = "<LAND_GENERATION>\nbase_terrain WATER\n";
        for (int i = 0; i < 1000; ++i)
            lands += "create_player_lands { terrain_type GRASS base_size 100000 other_zone_avoidance_distance 40 }\n";
        for (const std::string *script : {&objects, &lands}) {
            // A ten-minute budget means only the stop flag can end the run within the test.
            PreviewSettings settings = Lobby(480, 8, 10 * 60 * 1000);
            // The flag is already true when the run starts, so its first check stops it.
            settings.stop = std::make_shared<const std::atomic<bool>>(true);
            const PreviewResult r = MapPreview::Run(*script, settings);
            EXPECT_TRUE(r.timedOut) << script->substr(0, 40);
            ExpectAMap(r);
        }
    }

    // A run stopped while its lands grow (at its 4096th check) shows no tile
    // in a land that it does not report, since the preview pane reads a
    // hovered tile's land from the reported ones.
    TEST(PreviewRobustness, ARunStoppedWhileLandsGrowKeepsEveryTileInAReportedLand)
    {
        // Two lands of 45 percent each keep growth going long enough to be cut mid-way.
        const std::string script = "<LAND_GENERATION>\nbase_terrain WATER\n"
                                   "create_land { terrain_type GRASS land_percent 45 }\n"
                                   "create_land { terrain_type DESERT land_percent 45 }\n";
        PreviewSettings settings = Lobby(200, 2, 10 * 60 * 1000);
        settings.stop = std::make_shared<const std::atomic<bool>>(true);
        const PreviewResult r = MapPreview::Run(script, settings);
        ASSERT_TRUE(r.timedOut);
        ExpectAMap(r);
        // landOf holds one entry per tile.
        ASSERT_EQ(r.landOf.size(), r.terrain.size());
        // Each entry must be -1 or an index into the reported lands.
        for (const std::int16_t land : r.landOf)
            ASSERT_TRUE(land >= -1 && land < static_cast<int>(r.lands.size())) << land;
    }

}  // namespace
}  // namespace preview
