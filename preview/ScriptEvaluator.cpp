#include "preview/ScriptEvaluator.h"

#include "preview/LobbyLabels.h"
#include "preview/ScriptValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace preview {
namespace {

    // Seeds the random blocks apart from the generation's own stream.
    constexpr std::uint64_t kScriptStream = 0x5eed5c1217ull;

    class Evaluator {
    public:
        Evaluator(std::string_view script, const rms::SyntaxTree &tree, const PreviewSettings &settings,
                  std::vector<PreviewProblem> &problems)
            : text_(script)
            , tree_(tree)
            , problems_(problems)
            , values_(settings.seed ^ kScriptStream)
        {
            for (std::string &label : LobbyLabels::For(settings))
                values_.Define(std::move(label));
        }

        MapScript Run()
        {
            Walk(tree_.Children(tree_.Root()));
            while (!pending_.empty()) {
                Pending &block = pending_.back();
                if (block.statements.empty()) {
                    if (block.after == AfterWalk::EndCommandBlock)
                        block_ = Block::None;
                    pending_.pop_back();
                    continue;
                }
                const rms::NodeIndex next = block.statements.front();
                block.statements = block.statements.subspan(1);
                Statement(tree_.nodes[next]);
            }
            return std::move(map_);
        }

    private:
        enum class Block {
            None,
            Land,
            Elevation,
            Terrain,
            Connection,
            Object,
            ObjectGroup
        };

        // A command's attributes end its block.
        enum class AfterWalk {
            KeepBlock,
            EndCommandBlock
        };

        std::string_view Text(std::uint32_t token) const { return tree_.lex.tokens[token].Text(text_); }

        SourceRef Source(const rms::Node &node) const
        {
            if (node.firstToken == rms::kNone || node.firstToken >= tree_.lex.tokens.size())
                return {};
            const rms::Token &t = tree_.lex.tokens[node.firstToken];
            return {tree_.lex.lines.Position(t.begin).line, t.begin, t.end};
        }

        void Problem(const rms::Node &node, std::string message, rms::Severity severity = rms::Severity::Warning)
        {
            problems_.push_back({severity, Source(node), std::move(message)});
        }

        // A problem with one argument points at that argument's text, where
        // the checker points when it finds fault with it too.
        void ArgProblem(const rms::Node &node, std::size_t i, std::string message)
        {
            SourceRef source = Source(node);
            if (i < tree_.Args(node).size()) {
                const rms::Argument &a = tree_.Args(node)[i];
                if (a.tokenCount > 0 && a.firstToken + a.tokenCount <= tree_.lex.tokens.size()) {
                    const std::uint32_t begin = tree_.lex.tokens[a.firstToken].begin;
                    source = {tree_.lex.lines.Position(begin).line, begin,
                              tree_.lex.tokens[a.firstToken + a.tokenCount - 1].end};
                }
            }
            problems_.push_back({rms::Severity::Warning, source, std::move(message)});
        }

        // The argument's whole text ("(A + B)" spans several tokens).
        std::string_view ArgText(const rms::Node &node, std::size_t i) const
        {
            if (i >= tree_.Args(node).size())
                return {};
            const rms::Argument &a = tree_.Args(node)[i];
            if (a.tokenCount == 0 || a.firstToken + a.tokenCount > tree_.lex.tokens.size())
                return {};
            const rms::Token &first = tree_.lex.tokens[a.firstToken];
            const rms::Token &last = tree_.lex.tokens[a.firstToken + a.tokenCount - 1];
            return text_.substr(first.begin, last.end - first.begin);
        }

        std::optional<double> Num(const rms::Node &node, std::size_t i)
        {
            const std::string_view text = ArgText(node, i);
            if (text.empty())
                return std::nullopt;
            const auto value = values_.Number(text);
            if (!value)
                ArgProblem(node, i, "Not a number: '" + std::string(text) + "'; the line was ignored");
            return value;
        }

        std::optional<int> Int(const rms::Node &node, std::size_t i)
        {
            const auto value = Num(node, i);
            if (!value)
                return std::nullopt;
            constexpr double kLimit = 1e9;
            return static_cast<int>(std::clamp(*value, -kLimit, kLimit));
        }

        std::optional<int> Named(const rms::Node &node, std::size_t i)
        {
            const std::string_view text = ArgText(node, i);
            if (text.empty())
                return std::nullopt;
            const auto value = values_.Named(text);
            if (!value) {
                ArgProblem(node, i, "Unknown name '" + std::string(text) + "': the game ignores it");
                return std::nullopt;
            }
            return static_cast<int>(*value);
        }

        // Walks the statements next, before those after the current one.
        void Walk(std::span<const rms::NodeIndex> children, AfterWalk after = AfterWalk::KeepBlock)
        {
            pending_.push_back({children, after});
        }

        void Statement(const rms::Node &node)
        {
            switch (node.kind) {
            case rms::NodeKind::SectionHeader:
                Section(node);
                break;
            case rms::NodeKind::Directive:
                Directive(node);
                break;
            case rms::NodeKind::If:
                If(node);
                break;
            case rms::NodeKind::Random:
                RandomBlock(node);
                break;
            case rms::NodeKind::Command:
                Command(node);
                break;
            case rms::NodeKind::Attribute:
                Attribute(node);
                break;
            case rms::NodeKind::Unknown:
                if (node.firstToken != rms::kNone && node.firstToken < tree_.lex.tokens.size())
                    Problem(node, "Ignored: '" + std::string(Text(node.firstToken)) + "'");
                break;
            case rms::NodeKind::Branch:
            case rms::NodeKind::Chance:
            case rms::NodeKind::Script:
                Walk(tree_.Children(node));
                break;
            }
        }

        void Section(const rms::Node &node)
        {
            block_ = Block::None;
            const std::string_view name = node.Section() ? node.Section()->name : std::string_view{};
            if (name == "<LAND_GENERATION>")
                map_.landSection = true;
            else if (name == "<ELEVATION_GENERATION>")
                map_.elevationSection = true;
            else if (name == "<CLIFF_GENERATION>") {
                map_.cliffs.present = true;
                map_.cliffs.source = Source(node);
            } else if (name == "<TERRAIN_GENERATION>")
                map_.terrainSection = true;
            else if (name == "<CONNECTION_GENERATION>")
                map_.connectionSection = true;
            else if (name == "<OBJECTS_GENERATION>")
                map_.objectSection = true;
        }

        void Directive(const rms::Node &node)
        {
            const std::string_view word = node.Keyword() ? node.Keyword()->name : std::string_view{};
            const std::string name(ArgText(node, 0));
            if (word == "#define" && !name.empty())
                values_.Define(name);
            else if (word == "#undefine" && !name.empty())
                values_.Undefine(name);
            else if (word == "#const" && !name.empty()) {
                const std::string_view text = ArgText(node, 1);
                auto value = values_.Number(text);
                if (!value)
                    value = values_.Named(text);
                if (value)
                    values_.SetConst(name, *value);
                else
                    Problem(node, "#const " + name + " has no value the preview understands");
            } else if (word == "#include_drs" || word == "#include" || word == "#includeXS")
                Problem(node, "Included files are not available to the preview: '" + std::string(ArgText(node, 0))
                                  + "' was skipped, so the map may be incomplete");
        }

        void If(const rms::Node &node)
        {
            for (rms::NodeIndex b : tree_.Children(node)) {
                const rms::Node &branch = tree_.nodes[b];
                const std::string_view word = branch.Keyword() ? branch.Keyword()->name : std::string_view{};
                if (word == "else" || values_.IsDefined(ArgText(branch, 0))) {
                    Walk(tree_.Children(branch));
                    return;
                }
            }
        }

        void RandomBlock(const rms::Node &node)
        {
            const int roll = values_.Rng().Below(100);
            double sum = 0;
            for (rms::NodeIndex c : tree_.Children(node)) {
                const rms::Node &chance = tree_.nodes[c];
                if (chance.kind != rms::NodeKind::Chance)
                    continue;
                sum += values_.Number(ArgText(chance, 0)).value_or(0);
                if (roll < sum) {
                    Walk(tree_.Children(chance));
                    return;
                }
            }
        }

        void Command(const rms::Node &node)
        {
            if (!node.Command()) {
                Problem(node, "Ignored: '" + std::string(Text(node.firstToken)) + "'");
                return;
            }
            const std::string_view name = node.Command()->name;
            block_ = Block::None;
            const SourceRef source = Source(node);
            if (name == "random_placement")
                map_.setup.placement = Placement::Random;
            else if (name == "grouped_by_team")
                map_.setup.placement = Placement::GroupedByTeam;
            else if (name == "direct_placement")
                map_.setup.placement = Placement::Direct;
            else if (name == "behavior_version") {
                if (auto v = Int(node, 0))
                    map_.setup.behaviorVersion = *v;
            } else if (name == "override_map_size") {
                if (auto v = Int(node, 0)) {
                    map_.setup.overrideMapSize = *v;
                    map_.setup.overrideSource = source;
                }
            } else if (name == "base_terrain") {
                if (auto v = Named(node, 0)) {
                    map_.baseTerrain = *v;
                    map_.baseTerrainSource = source;
                }
            } else if (name == "create_player_lands" || name == "create_land") {
                LandSpec land;
                land.source = source;
                land.playerLands = name == "create_player_lands";
                map_.lands.push_back(land);
                block_ = Block::Land;
            } else if (name == "create_elevation") {
                ElevationSpec spec;
                spec.source = source;
                spec.height = Int(node, 0).value_or(0);
                map_.elevations.push_back(spec);
                block_ = Block::Elevation;
            } else if (name == "create_terrain") {
                TerrainSpec spec;
                spec.source = source;
                const auto terrain = Named(node, 0);
                if (!terrain)
                    return;
                spec.terrain = *terrain;
                map_.terrains.push_back(spec);
                block_ = Block::Terrain;
            } else if (name.starts_with("create_connect_")) {
                ConnectionSpec spec;
                spec.source = source;
                if (name == "create_connect_all_players_land")
                    spec.kind = ConnectKind::AllPlayers;
                else if (name == "create_connect_teams_lands")
                    spec.kind = ConnectKind::Teams;
                else if (name == "create_connect_to_nonplayer_land")
                    spec.kind = ConnectKind::ToNonPlayer;
                else if (name == "create_connect_land_zones") {
                    spec.kind = ConnectKind::LandZones;
                    for (std::size_t i = 0; i < tree_.Args(node).size(); ++i)
                        if (auto z = Int(node, i))
                            spec.zones.push_back(*z);
                }
                map_.connections.push_back(spec);
                block_ = Block::Connection;
            } else if (name == "accumulate_connections") {
                map_.accumulateConnections = true;
            } else if (name == "create_object" || name == "create_object_group") {
                ObjectSpec spec;
                spec.source = source;
                if (name == "create_object") {
                    const auto object = Named(node, 0);
                    if (!object)
                        return;
                    spec.object = *object;
                    spec.name = std::string(ArgText(node, 0));
                    block_ = Block::Object;
                } else {
                    spec.name = std::string(ArgText(node, 0));
                    block_ = Block::ObjectGroup;
                }
                map_.objects.push_back(spec);
            } else if (name == "create_actor_area") {
                const auto x = Int(node, 0), y = Int(node, 1), id = Int(node, 2), r = Int(node, 3);
                if (x && y && id && r)
                    map_.actorAreas.push_back({source, *x, *y, *id, *r});
            } else if (name == "min_number_of_cliffs") {
                Set(map_.cliffs.minNumber, node);
            } else if (name == "max_number_of_cliffs") {
                Set(map_.cliffs.maxNumber, node);
            } else if (name == "min_length_of_cliff") {
                Set(map_.cliffs.minLength, node);
            } else if (name == "max_length_of_cliff") {
                Set(map_.cliffs.maxLength, node);
            } else if (name == "cliff_curliness") {
                Set(map_.cliffs.curliness, node);
            } else if (name == "min_distance_cliffs") {
                Set(map_.cliffs.minDistanceCliffs, node);
            } else if (name == "min_terrain_distance") {
                Set(map_.cliffs.minTerrainDistance, node);
            }
            Walk(tree_.Children(node), AfterWalk::EndCommandBlock);
        }

        void Set(int &field, const rms::Node &node, std::size_t i = 0)
        {
            if (auto v = Int(node, i))
                field = *v;
        }

        void Attribute(const rms::Node &node)
        {
            if (!node.Attribute()) {
                Problem(node, "Ignored: '" + std::string(Text(node.firstToken)) + "'");
                return;
            }
            const std::string_view name = node.Attribute()->name;
            bool used = false;
            switch (block_) {
            case Block::Land:
                used = LandAttribute(map_.lands.back(), name, node);
                break;
            case Block::Elevation:
                used = ElevationAttribute(map_.elevations.back(), name, node);
                break;
            case Block::Terrain:
                used = TerrainAttribute(map_.terrains.back(), name, node);
                break;
            case Block::Connection:
                used = ConnectionAttribute(map_.connections.back(), name, node);
                break;
            case Block::Object:
            case Block::ObjectGroup:
                used = ObjectAttribute(map_.objects.back(), name, node);
                break;
            case Block::None:
                break;
            }
            if (!used)
                Problem(node, "Ignored here: '" + std::string(name) + "'", rms::Severity::Note);
        }

        bool LandAttribute(LandSpec &land, std::string_view name, const rms::Node &node)
        {
            if (name == "terrain_type") {
                if (auto v = Named(node, 0))
                    land.terrain = *v;
            } else if (name == "land_percent") {
                land.landPercent = Num(node, 0);
                land.numberOfTiles.reset();
            } else if (name == "number_of_tiles") {
                land.numberOfTiles = Int(node, 0);
                land.landPercent.reset();
            } else if (name == "base_size") {
                Set(land.baseSize, node);
            } else if (name == "set_circular_base") {
                land.circularBase = true;
            } else if (name == "generate_mode") {
                land.cornerOrigins = Int(node, 0).value_or(0) == 1;
            } else if (name == "land_position") {
                const auto x = Num(node, 0), y = Num(node, 1);
                if (x && y)
                    land.position = std::pair{*x, *y};
            } else if (name == "circle_radius") {
                if (const auto r = Num(node, 0))
                    land.circleRadius = std::pair{*r, tree_.Args(node).size() > 1 ? Num(node, 1).value_or(0) : 0.0};
            } else if (name == "left_border") {
                land.leftBorder = Num(node, 0).value_or(0);
            } else if (name == "right_border") {
                land.rightBorder = Num(node, 0).value_or(0);
            } else if (name == "top_border") {
                land.topBorder = Num(node, 0).value_or(0);
            } else if (name == "bottom_border") {
                land.bottomBorder = Num(node, 0).value_or(0);
            } else if (name == "border_fuzziness") {
                Set(land.borderFuzziness, node);
            } else if (name == "clumping_factor") {
                Set(land.clumpingFactor, node);
            } else if (name == "base_elevation") {
                Set(land.baseElevation, node);
            } else if (name == "assign_to_player") {
                Set(land.assignedPlayer, node);
            } else if (name == "assign_to") {
                // assign_to AT_PLAYER|AT_COLOR n ...: the number is the player
                Set(land.assignedPlayer, node, 1);
            } else if (name == "zone") {
                land.zone = Int(node, 0);
            } else if (name == "set_zone_by_team") {
                land.zoneByTeam = true;
            } else if (name == "set_zone_randomly") {
                land.zoneRandomly = true;
            } else if (name == "other_zone_avoidance_distance") {
                Set(land.avoidanceDistance, node);
            } else if (name == "min_placement_distance") {
                land.minPlacementDistance = Int(node, 0);
            } else if (name == "land_id") {
                land.landId = Int(node, 0);
            } else if (name != "land_conformity") {
                return false;
            }
            return true;
        }

        AreaScaling Scale(std::string_view name) const
        {
            return name == "set_scale_by_size" ? AreaScaling::BySize : AreaScaling::ByGroups;
        }

        bool ElevationAttribute(ElevationSpec &spec, std::string_view name, const rms::Node &node)
        {
            if (name == "base_terrain") {
                if (auto v = Named(node, 0))
                    spec.baseTerrain = *v;
            } else if (name == "number_of_tiles") {
                spec.numberOfTiles = Int(node, 0);
            } else if (name == "number_of_clumps") {
                Set(spec.numberOfClumps, node);
            } else if (name == "set_scale_by_size" || name == "set_scale_by_groups") {
                spec.scaling = Scale(name);
            } else if (name == "spacing") {
                Set(spec.spacing, node);
            } else if (name != "enable_balanced_elevation" && name != "base_layer") {
                return false;
            }
            return true;
        }

        bool TerrainAttribute(TerrainSpec &spec, std::string_view name, const rms::Node &node)
        {
            if (name == "base_terrain") {
                spec.baseTerrain = Named(node, 0);
            } else if (name == "land_percent" || name == "percent_of_land") {
                spec.landPercent = Num(node, 0);
                spec.numberOfTiles.reset();
            } else if (name == "number_of_tiles") {
                spec.numberOfTiles = Int(node, 0);
                spec.landPercent.reset();
            } else if (name == "number_of_clumps") {
                Set(spec.numberOfClumps, node);
            } else if (name == "set_scale_by_size" || name == "set_scale_by_groups") {
                spec.scaling = Scale(name);
            } else if (name == "clumping_factor") {
                Set(spec.clumpingFactor, node);
            } else if (name == "spacing_to_other_terrain_types") {
                Set(spec.spacingToOtherTypes, node);
            } else if (name == "spacing_to_specific_terrain") {
                const auto terrain = Named(node, 0);
                const auto distance = Int(node, 1);
                if (terrain && distance)
                    spec.spacingToSpecific.emplace_back(*terrain, *distance);
            } else if (name == "set_flat_terrain_only") {
                spec.flatOnly = true;
            } else if (name == "set_avoid_player_start_areas") {
                spec.avoidPlayerStart = tree_.Args(node).empty() ? 13 : Int(node, 0).value_or(13);
            } else if (name == "height_limits") {
                const auto lo = Int(node, 0), hi = Int(node, 1);
                if (lo && hi)
                    spec.heightLimits = std::pair{*lo, *hi};
            } else if (name == "beach_terrain") {
                spec.beachTerrain = Named(node, 0);
            } else if (name != "terrain_mask" && name != "base_layer") {
                return false;
            }
            return true;
        }

        bool ConnectionAttribute(ConnectionSpec &spec, std::string_view name, const rms::Node &node)
        {
            if (name == "default_terrain_replacement") {
                spec.defaultReplacement = Named(node, 0);
            } else if (name == "replace_terrain") {
                const auto from = Named(node, 0), to = Named(node, 1);
                if (from && to)
                    spec.replace.emplace_back(*from, *to);
            } else if (name == "terrain_cost") {
                const auto terrain = Named(node, 0);
                const auto cost = Num(node, 1);
                if (terrain && cost)
                    spec.cost.emplace_back(*terrain, *cost);
            } else if (name == "terrain_size") {
                const auto terrain = Named(node, 0);
                const auto r = Int(node, 1), v = Int(node, 2);
                if (terrain && r && v)
                    spec.size.emplace_back(*terrain, std::pair{*r, *v});
            } else {
                return false;
            }
            return true;
        }

        bool ObjectAttribute(ObjectSpec &spec, std::string_view name, const rms::Node &node)
        {
            auto optionalInt = [&](int fallback) { return tree_.Args(node).empty() ? fallback : Int(node, 0).value_or(fallback); };
            if (name == "add_object") {
                if (auto v = Named(node, 0)) {
                    spec.pool.emplace_back(*v, std::string(ArgText(node, 0)));
                    if (spec.pool.size() == 1) {
                        spec.object = *v;
                        spec.name = std::string(ArgText(node, 0));
                    }
                }
            } else if (name == "number_of_objects") {
                Set(spec.numberOfObjects, node);
            } else if (name == "number_of_groups") {
                spec.numberOfGroups = Int(node, 0);
            } else if (name == "group_variance") {
                Set(spec.groupVariance, node);
            } else if (name == "group_placement_radius") {
                Set(spec.groupRadius, node);
                spec.grouped = true;
            } else if (name == "set_tight_grouping") {
                spec.tight = spec.grouped = true;
            } else if (name == "set_loose_grouping") {
                spec.grouped = true;
                spec.tight = false;
            } else if (name == "set_scaling_to_map_size") {
                spec.scaling = Scaling::ByMapSize;
            } else if (name == "set_scaling_to_player_number") {
                spec.scaling = Scaling::ByPlayers;
            } else if (name == "set_place_for_every_player") {
                spec.everyPlayer = true;
            } else if (name == "generate_for_first_land_only") {
                spec.firstLandOnly = true;
            } else if (name == "place_on_specific_land_id") {
                spec.landId = Int(node, 0);
            } else if (name == "set_gaia_object_only") {
                spec.gaiaOnly = true;
            } else if (name == "min_distance_to_players") {
                Set(spec.minDistanceToPlayers, node);
            } else if (name == "max_distance_to_players") {
                Set(spec.maxDistanceToPlayers, node);
            } else if (name == "set_circular_placement") {
                spec.circularPlacement = true;
            } else if (name == "terrain_to_place_on") {
                spec.terrainToPlaceOn = Named(node, 0);
            } else if (name == "ignore_terrain_restrictions") {
                spec.ignoreTerrainRestrictions = true;
            } else if (name == "max_distance_to_other_zones") {
                Set(spec.distanceToOtherZones, node);
            } else if (name == "avoid_other_land_zones") {
                Set(spec.avoidOtherLandZones, node);
            } else if (name == "min_distance_group_placement") {
                Set(spec.minDistanceGroup, node);
            } else if (name == "temp_min_distance_group_placement") {
                Set(spec.tempMinDistanceGroup, node);
            } else if (name == "avoid_forest_zone") {
                spec.avoidForest = optionalInt(1);
            } else if (name == "avoid_cliff_zone") {
                spec.avoidCliff = optionalInt(1);
            } else if (name == "place_on_forest_zone") {
                spec.placeOnForest = true;
            } else if (name == "min_distance_to_map_edge") {
                Set(spec.minDistanceToMapEdge, node);
            } else if (name == "find_closest") {
                spec.closest = ClosestTo::Origin;
            } else if (name == "find_closest_to_map_center") {
                spec.closest = ClosestTo::MapCenter;
            } else if (name == "find_closest_to_map_edge") {
                spec.closest = ClosestTo::MapEdge;
            } else if (name == "actor_area") {
                spec.actorArea = Int(node, 0);
            } else if (name == "actor_area_radius") {
                Set(spec.actorAreaRadius, node);
            } else if (name == "actor_area_to_place_in") {
                spec.actorAreaToPlaceIn = Int(node, 0);
            } else if (name == "avoid_actor_area") {
                if (auto v = Int(node, 0))
                    spec.avoidActorAreas.push_back(*v);
            } else if (name == "avoid_all_actor_areas") {
                spec.avoidAllActorAreas = true;
            }
            // Other object attributes change nothing that a preview shows.
            return true;
        }

        std::string_view text_;
        const rms::SyntaxTree &tree_;
        std::vector<PreviewProblem> &problems_;
        ScriptValues values_;
        MapScript map_;
        Block block_ = Block::None;
        // The statements still to walk, innermost block last: scripts nest
        // blocks far deeper than calls could follow on the stack.
        struct Pending {
            std::span<const rms::NodeIndex> statements;
            AfterWalk after = AfterWalk::KeepBlock;
        };
        std::vector<Pending> pending_;
    };

}  // namespace

MapScript ScriptEvaluator::Evaluate(std::string_view script, const rms::SyntaxTree &tree,
                                    const PreviewSettings &settings, std::vector<PreviewProblem> &problems)
{
    return Evaluator(script, tree, settings, problems).Run();
}

}  // namespace preview
