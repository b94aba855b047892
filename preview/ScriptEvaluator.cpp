/*
 * Evaluates a parsed map script into a MapScript, following the choices one game run would make.
 * Statements are walked depth-first from an explicit stack (pending_). Directives change values_,
 * if and random blocks push only the branch they take, commands push a new spec into map_, and
 * attributes edit the last spec of the current block_. Problems found on the way go to the
 * caller's vector. Lobby labels are defined before the walk starts, and random blocks draw from
 * values_' generator, seeded from the lobby seed.
 */
#include "preview/ScriptEvaluator.h"

#include "language/LanguageIds.h"
#include "preview/LobbyLabels.h"
#include "preview/ScriptValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace preview {
namespace {

    using Cmd = rms::ids::Command;
    using Attr = rms::ids::Attribute;
    using Kw = rms::ids::Keyword;

    // Seeds the random blocks apart from the generation's own stream.
    constexpr std::uint64_t kScriptStream = 0x5eed5c1217ull;

    // Holds references to the script text, the tree and the problem list, so all three must
    // outlive it; Run moves map_ out, so each Evaluator yields one MapScript.
    class Evaluator {
    public:
        Evaluator(std::string_view script, const rms::SyntaxTree &tree, const PreviewSettings &settings,
                  std::vector<PreviewProblem> &problems)
            : text_(script)
            , tree_(tree)
            , problems_(problems)
            , values_(settings.seed ^ kScriptStream)
        {
            // Lobby labels are defined before any statement is walked, so the script's conditions
            // can test them from the first line.
            for (std::string &label : LobbyLabels::For(settings))
                values_.Define(std::move(label));
        }

        // Pushes the root's statements, then repeatedly takes the front statement of the innermost
        // pending block; since Statement pushes children on the back, they run before the
        // remaining siblings, the same order recursion would give.
        MapScript Run()
        {
            Walk(tree_.Children(tree_.Root()));
            while (!pending_.empty()) {
                Pending &block = pending_.back();
                // An emptied block is popped; if it held a command's attributes, block_ is cleared
                // so later attributes no longer attach to that command.
                if (block.statements.empty()) {
                    if (block.after == AfterWalk::EndCommandBlock)
                        block_ = Block::None;
                    pending_.pop_back();
                    continue;
                }
                const rms::NodeIndex next = block.statements.front();
                // The span is advanced before Statement runs, because Statement may push onto
                // pending_ and reallocate it, which leaves the reference block dangling.
                block.statements = block.statements.subspan(1);
                Statement(tree_.nodes[next]);
            }
            return std::move(map_);
        }

    private:
        // Says which spec list the next attribute edits; Object and ObjectGroup both go to
        // map_.objects.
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

        // Returns an empty SourceRef when the node has no token or its token index is out of
        // range; otherwise it gives the line of the token's start and its byte range.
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
            // Falls back to the whole node's position when argument i is missing or its tokens run
            // past the token list.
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
            // An empty view stands for "no argument here"; callers treat it as absent and do not
            // report it.
            if (i >= tree_.Args(node).size())
                return {};
            const rms::Argument &a = tree_.Args(node)[i];
            if (a.tokenCount == 0 || a.firstToken + a.tokenCount > tree_.lex.tokens.size())
                return {};
            const rms::Token &first = tree_.lex.tokens[a.firstToken];
            const rms::Token &last = tree_.lex.tokens[a.firstToken + a.tokenCount - 1];
            return text_.substr(first.begin, last.end - first.begin);
        }

        // A missing argument gives nullopt silently; present but unparseable text is reported at
        // that argument and also gives nullopt.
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
            // Clamping before the cast keeps huge values in int range: 1e12 becomes 1000000000,
            // and the cast then truncates 2.7 to 2.
            constexpr double kLimit = 1e9;
            return static_cast<int>(std::clamp(*value, -kLimit, kLimit));
        }

        // Resolves a name through values_; an unknown name is reported and gives nullopt, so
        // callers leave their field unchanged or skip the spec.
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
            // Deferred, not walked now: the pushed block is taken next by Run's loop, before what
            // remains of the current block.
            pending_.push_back({children, after});
        }

        void Statement(const rms::Node &node)
        {
            // Branch, Chance and Script nodes are only containers here; their children are walked
            // without touching block_.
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
                // A node without a usable token is dropped without a report, since it has no text
                // to quote.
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
            // A section header ends any command block, so attributes after it never attach to a
            // command from the previous section.
            block_ = Block::None;
            sharedHead_ = Block::None;
            const rms::SectionInfo *info = node.Section();
            if (!info)
                return;
            using S = rms::ids::Section;
            // Each generation section only marks itself present on map_; the player setup section
            // sets nothing.
            switch (rms::ids::SectionOf(*info)) {
            case S::PLAYER_SETUP:
                break;
            case S::LAND_GENERATION:
                map_.landSection = true;
                break;
            case S::ELEVATION_GENERATION:
                map_.elevationSection = true;
                break;
            case S::CLIFF_GENERATION:
                map_.cliffs.present = true;
                map_.cliffs.source = Source(node);
                break;
            case S::TERRAIN_GENERATION:
                map_.terrainSection = true;
                break;
            case S::CONNECTION_GENERATION:
                map_.connectionSection = true;
                break;
            case S::OBJECTS_GENERATION:
                map_.objectSection = true;
                break;
            }
        }

        // Lists a word the preview reads but does not act on, once per word.
        void NotModelled(const rms::Node &node, std::string_view word)
        {
            // insert reports true only for a new word, so each unmodelled word is reported once
            // per evaluation, at its first use.
            if (notModelled_.insert(std::string(word)).second)
                Problem(node, "Not shown by the preview: '" + std::string(word) + "' (first use here)",
                        rms::Severity::Note);
        }

        void Directive(const rms::Node &node)
        {
            const std::string name(ArgText(node, 0));
            // A directive without a keyword or a first argument is skipped without a report.
            if (!node.Keyword() || name.empty())
                return;
            switch (rms::ids::KeywordOf(*node.Keyword())) {
            case Kw::define_:
                values_.Define(name);
                break;
            case Kw::undefine_:
                values_.Undefine(name);
                break;
            case Kw::const_: {
                // The value is read as a number first, then as a name, so "#const X 5" stores 5
                // and a known name stores that name's value.
                const std::string_view text = ArgText(node, 1);
                auto value = values_.Number(text);
                if (!value)
                    value = values_.Named(text);
                if (value)
                    values_.SetConst(name, *value);
                else
                    Problem(node, "#const " + name + " has no value the preview understands");
                break;
            }
            case Kw::include_drs_:
            case Kw::include_:
            case Kw::includeXS_:
                // Included files are not opened; the directive is only reported, and evaluation
                // goes on without their contents.
                Problem(node, "Included files are not available to the preview: '" + name
                                  + "' was skipped, so the map may be incomplete");
                break;
            default:
                break;
            }
        }

        void If(const rms::Node &node)
        {
            // Branches are tried in order; the first one whose label is defined, or the else
            // branch, is walked, and none of the others are. With no match nothing is walked.
            for (rms::NodeIndex b : tree_.Children(node)) {
                const rms::Node &branch = tree_.nodes[b];
                const bool otherwise = branch.Keyword() && rms::ids::KeywordOf(*branch.Keyword()) == Kw::else_;
                if (otherwise || values_.IsDefined(ArgText(branch, 0))) {
                    Walk(tree_.Children(branch));
                    return;
                }
            }
        }

        void RandomBlock(const rms::Node &node)
        {
            // One roll from 0 to 99 is drawn for each random block, even one with no chances, so
            // every block advances the generator the same way on each run.
            const int roll = values_.Rng().Below(100);
            double sum = 0;
            for (rms::NodeIndex c : tree_.Children(node)) {
                const rms::Node &chance = tree_.nodes[c];
                if (chance.kind != rms::NodeKind::Chance)
                    continue;
                // Percentages add up as the chances go by: with 30, 50 and 20, a roll of 45 passes
                // 30 and lands in the second chance (sum 80). If the sums stay at or below the
                // roll, no chance is walked; unreadable percentages count as 0.
                sum += values_.Number(ArgText(chance, 0)).value_or(0);
                if (roll < sum) {
                    Walk(tree_.Children(chance));
                    return;
                }
            }
        }

        // A "{ }" shared by branches (after their endif or end_random, or
        // first in the branch after a head) belongs to the head that the
        // script took.
        void SharedBlock(const rms::Node &node)
        {
            // Takes up the head remembered by the last command and clears it, so a second shared
            // brace does not attach to the same head again.
            block_ = sharedHead_;
            sharedHead_ = Block::None;
            Walk(tree_.Children(node), AfterWalk::EndCommandBlock);
        }

        void Command(const rms::Node &node)
        {
            if (!node.Command()) {
                // A command node without a known command is reported as ignored, and its children
                // are not walked.
                Problem(node, "Ignored: '" + std::string(Text(node.firstToken)) + "'");
                return;
            }
            // Checked before block_ is reset, since the reset would lose the head this brace
            // belongs to.
            if (node.IsSharedBlock())
                return SharedBlock(node);
            // Every other command starts fresh, so its attributes never edit the spec of an
            // earlier command.
            block_ = Block::None;
            sharedHead_ = Block::None;
            const SourceRef source = Source(node);
            switch (rms::ids::CommandOf(*node.Command())) {
            case Cmd::random_placement:
                map_.setup.placement = Placement::Random;
                break;
            case Cmd::grouped_by_team:
                map_.setup.placement = Placement::GroupedByTeam;
                break;
            case Cmd::direct_placement:
                map_.setup.placement = Placement::Direct;
                break;
            case Cmd::behavior_version:
                Set(map_.setup.behaviorVersion, node);
                break;
            // The size is kept with the command's position so later steps can point back at the
            // line that set it.
            case Cmd::override_map_size:
                if (auto v = Int(node, 0)) {
                    map_.setup.overrideMapSize = *v;
                    map_.setup.overrideSource = source;
                }
                break;
            case Cmd::base_terrain:
                if (auto v = Named(node, 0)) {
                    map_.baseTerrain = *v;
                    map_.baseTerrainSource = source;
                }
                break;
            case Cmd::create_player_lands:
            case Cmd::create_land: {
                LandSpec land;
                land.source = source;
                // Both land commands share one spec type; the flag keeps them apart. The spec is
                // pushed before its attributes are walked, so LandAttribute edits
                // map_.lands.back().
                land.playerLands = rms::ids::CommandOf(*node.Command()) == Cmd::create_player_lands;
                map_.lands.push_back(land);
                block_ = Block::Land;
                break;
            }
            case Cmd::create_elevation: {
                ElevationSpec spec;
                spec.source = source;
                // An elevation without a readable height gets height 0.
                spec.height = Int(node, 0).value_or(0);
                map_.elevations.push_back(spec);
                block_ = Block::Elevation;
                break;
            }
            case Cmd::create_terrain: {
                TerrainSpec spec;
                spec.source = source;
                const auto terrain = Named(node, 0);
                if (!terrain)
                    return;
                spec.terrain = *terrain;
                map_.terrains.push_back(spec);
                block_ = Block::Terrain;
                break;
            }
            case Cmd::create_connect_all_players_land:
                Connection(node, ConnectKind::AllPlayers);
                break;
            case Cmd::create_connect_teams_lands:
                Connection(node, ConnectKind::Teams);
                break;
            case Cmd::create_connect_all_lands:
            // create_connect_all_lands and create_connect_same_land_zones are both recorded as
            // AllLands connections.
            case Cmd::create_connect_same_land_zones:
                Connection(node, ConnectKind::AllLands);
                break;
            case Cmd::create_connect_land_zones:
                Connection(node, ConnectKind::LandZones);
                // Every argument is read as a zone number; unreadable ones are reported and left
                // out, and the rest are kept in order.
                for (std::size_t i = 0; i < tree_.Args(node).size(); ++i)
                    if (auto z = Int(node, i))
                        map_.connections.back().zones.push_back(*z);
                break;
            case Cmd::create_connect_to_nonplayer_land:
                Connection(node, ConnectKind::ToNonPlayer);
                break;
            case Cmd::accumulate_connections:
                map_.accumulateConnections = true;
                break;
            case Cmd::create_object: {
                const auto object = Named(node, 0);
                if (!object)
                    return;
                ObjectSpec spec;
                spec.source = source;
                spec.object = *object;
                spec.name = std::string(ArgText(node, 0));
                map_.objects.push_back(spec);
                block_ = Block::Object;
                break;
            }
            case Cmd::create_object_group: {
                // A group gets no object id here; its first add_object sets it. The name keeps the
                // argument's raw text.
                ObjectSpec spec;
                spec.source = source;
                spec.name = std::string(ArgText(node, 0));
                map_.objects.push_back(spec);
                block_ = Block::ObjectGroup;
                break;
            }
            case Cmd::create_actor_area: {
                const auto x = Int(node, 0), y = Int(node, 1), id = Int(node, 2), r = Int(node, 3);
                // An actor area is kept only when all four numbers can be read.
                if (x && y && id && r)
                    map_.actorAreas.push_back({source, *x, *y, *id, *r});
                break;
            }
            case Cmd::min_number_of_cliffs:
                Set(map_.cliffs.minNumber, node);
                break;
            case Cmd::max_number_of_cliffs:
                Set(map_.cliffs.maxNumber, node);
                break;
            case Cmd::min_length_of_cliff:
                Set(map_.cliffs.minLength, node);
                break;
            case Cmd::max_length_of_cliff:
                Set(map_.cliffs.maxLength, node);
                break;
            case Cmd::cliff_curliness:
                Set(map_.cliffs.curliness, node);
                break;
            case Cmd::min_distance_cliffs:
                Set(map_.cliffs.minDistanceCliffs, node);
                break;
            case Cmd::min_terrain_distance:
                Set(map_.cliffs.minTerrainDistance, node);
                break;
            default:
                // block_ stays None for these commands, so attributes inside their braces are
                // reported by Attribute as ignored there.
                NotModelled(node, node.Command()->name);
                break;
            }
            // A command with no brace of its own, or whose block is shared, leaves its block kind
            // in sharedHead_ so a later shared "{ }" can resume it.
            if (block_ != Block::None && (node.openBrace == rms::kNone || node.HasSharedBlock()))
                sharedHead_ = block_;
            // EndCommandBlock makes Run clear block_ once these attributes are done.
            Walk(tree_.Children(node), AfterWalk::EndCommandBlock);
        }

        // Pushes an empty connection spec for the connection commands; its attributes then fill
        // map_.connections.back().
        void Connection(const rms::Node &node, ConnectKind kind)
        {
            ConnectionSpec spec;
            spec.source = Source(node);
            spec.kind = kind;
            map_.connections.push_back(spec);
            block_ = Block::Connection;
        }

        // Leaves the field as it was when the argument is missing or not a number, so defaults
        // survive bad input.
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
            // The back() calls below rely on block_ only being set right after a push into the
            // matching list.
            const Attr id = rms::ids::AttributeOf(*node.Attribute());
            bool used = false;
            switch (block_) {
            case Block::Land:
                used = LandAttribute(map_.lands.back(), id, node);
                break;
            case Block::Elevation:
                used = ElevationAttribute(map_.elevations.back(), id, node);
                break;
            case Block::Terrain:
                used = TerrainAttribute(map_.terrains.back(), id, node);
                break;
            case Block::Connection:
                used = ConnectionAttribute(map_.connections.back(), id, node);
                break;
            case Block::Object:
            case Block::ObjectGroup:
                used = ObjectAttribute(map_.objects.back(), id, node);
                break;
            case Block::None:
                // Attributes outside any command block get a note and stop here, so they are not
                // also listed as unmodelled.
                Problem(node, "Ignored here: '" + std::string(node.Attribute()->name) + "'", rms::Severity::Note);
                return;
            }
            if (!used)
                NotModelled(node, node.Attribute()->name);
        }

        // assign_to TARGET NUMBER MODE FLAGS: who gets the land is settled
        // when lands are made, where the lobby's teams are known.
        void AssignTo(LandSpec &land, const rms::Node &node)
        {
            // Target and number are both needed; mode and flags default to 0 when absent or
            // unreadable.
            const auto target = Named(node, 0);
            const auto number = Int(node, 1);
            if (!target || !number)
                return;
            land.assignment = {AssignKind::Player, *number, Int(node, 2).value_or(0), Int(node, 3).value_or(0)};
            // The kind stays Player unless the target is the colour or team constant.
            if (*target == rms::ids::assign_target::AT_COLOR)
                land.assignment.kind = AssignKind::Colour;
            else if (*target == rms::ids::assign_target::AT_TEAM)
                land.assignment.kind = AssignKind::Team;
            // Non-zero flags are still stored, but get noted once as not shown.
            if (land.assignment.flags != 0)
                NotModelled(node, "assign_to flags");
            // An assignment clears any earlier land_id, as assign_to_player does below.
            land.landId.reset();
        }

        // Returns false for attributes a land does not handle, so Attribute reports them as
        // unmodelled.
        bool LandAttribute(LandSpec &land, Attr id, const rms::Node &node)
        {
            switch (id) {
            case Attr::terrain_type:
                if (auto v = Named(node, 0))
                    land.terrain = *v;
                break;
            case Attr::land_percent:
                // land_percent and number_of_tiles exclude each other: whichever comes last wins,
                // and the other is cleared.
                land.landPercent = Num(node, 0);
                land.numberOfTiles.reset();
                break;
            case Attr::number_of_tiles:
                land.numberOfTiles = Int(node, 0);
                land.landPercent.reset();
                break;
            case Attr::base_size:
                Set(land.baseSize, node);
                break;
            case Attr::set_circular_base:
                land.circularBase = true;
                break;
            case Attr::generate_mode:
                // Only a generate_mode of 1 turns on corner origins; any other value, or none,
                // turns them off.
                land.cornerOrigins = Int(node, 0).value_or(0) == 1;
                break;
            case Attr::land_position: {
                const auto x = Num(node, 0), y = Num(node, 1);
                if (x && y)
                    land.position = std::pair{*x, *y};
                break;
            }
            case Attr::circle_radius:
                if (const auto r = Num(node, 0))
                    land.circleRadius = std::pair{*r, tree_.Args(node).size() > 1 ? Num(node, 1).value_or(0) : 0.0};
                break;
            case Attr::left_border:
                land.leftBorder = Num(node, 0).value_or(0);
                break;
            case Attr::right_border:
                land.rightBorder = Num(node, 0).value_or(0);
                break;
            case Attr::top_border:
                land.topBorder = Num(node, 0).value_or(0);
                break;
            case Attr::bottom_border:
                land.bottomBorder = Num(node, 0).value_or(0);
                break;
            case Attr::border_fuzziness:
                Set(land.borderFuzziness, node);
                break;
            case Attr::clumping_factor:
                Set(land.clumpingFactor, node);
                break;
            case Attr::base_elevation:
                Set(land.baseElevation, node);
                break;
            case Attr::assign_to_player:
                // The player number is stored with mode and flags 0; land_id is cleared even when
                // the number could not be read.
                if (auto v = Int(node, 0))
                    land.assignment = {AssignKind::Player, *v, 0, 0};
                land.landId.reset();
                break;
            case Attr::assign_to:
                AssignTo(land, node);
                break;
            case Attr::zone:
                land.zone = Int(node, 0);
                break;
            case Attr::set_zone_by_team:
                land.zoneByTeam = true;
                break;
            case Attr::set_zone_randomly:
                land.zoneRandomly = true;
                break;
            case Attr::other_zone_avoidance_distance:
                Set(land.avoidanceDistance, node);
                break;
            case Attr::min_placement_distance:
                land.minPlacementDistance = Int(node, 0);
                break;
            case Attr::land_id:
                land.landId = Int(node, 0);
                break;
            default:
                return false;
            }
            return true;
        }

        // Fills the elevation spec pushed by create_elevation; attributes it does not know return
        // false.
        bool ElevationAttribute(ElevationSpec &spec, Attr id, const rms::Node &node)
        {
            switch (id) {
            case Attr::base_terrain:
                if (auto v = Named(node, 0))
                    spec.baseTerrain = *v;
                break;
            case Attr::number_of_tiles:
                spec.numberOfTiles = Int(node, 0);
                break;
            case Attr::number_of_clumps:
                Set(spec.numberOfClumps, node);
                break;
            case Attr::set_scale_by_size:
                spec.scaling = AreaScaling::BySize;
                break;
            case Attr::set_scale_by_groups:
                spec.scaling = AreaScaling::ByGroups;
                break;
            case Attr::spacing:
                Set(spec.spacing, node);
                break;
            default:
                return false;
            }
            return true;
        }

        bool TerrainAttribute(TerrainSpec &spec, Attr id, const rms::Node &node)
        {
            switch (id) {
            case Attr::base_terrain:
                // Unlike a land's terrain_type, an unknown name here clears any earlier base
                // terrain.
                spec.baseTerrain = Named(node, 0);
                break;
            case Attr::land_percent:
                spec.landPercent = Num(node, 0);
                spec.numberOfTiles.reset();
                break;
            case Attr::number_of_tiles:
                spec.numberOfTiles = Int(node, 0);
                spec.landPercent.reset();
                break;
            case Attr::number_of_clumps:
                Set(spec.numberOfClumps, node);
                break;
            case Attr::set_scale_by_size:
                spec.scaling = AreaScaling::BySize;
                break;
            case Attr::set_scale_by_groups:
                spec.scaling = AreaScaling::ByGroups;
                break;
            case Attr::clumping_factor:
                Set(spec.clumpingFactor, node);
                break;
            case Attr::spacing_to_other_terrain_types:
                Set(spec.spacingToOtherTypes, node);
                break;
            case Attr::spacing_to_specific_terrain: {
                const auto terrain = Named(node, 0);
                const auto distance = Int(node, 1);
                if (terrain && distance)
                    spec.spacingToSpecific.emplace_back(*terrain, *distance);
                break;
            }
            case Attr::set_flat_terrain_only:
                spec.flatOnly = true;
                break;
            case Attr::set_avoid_player_start_areas:
                // With no argument, or an unreadable one, the distance is 13.
                spec.avoidPlayerStart = tree_.Args(node).empty() ? 13 : Int(node, 0).value_or(13);
                break;
            case Attr::height_limits: {
                const auto lo = Int(node, 0), hi = Int(node, 1);
                if (lo && hi)
                    spec.heightLimits = std::pair{*lo, *hi};
                break;
            }
            case Attr::beach_terrain:
                spec.beachTerrain = Named(node, 0);
                break;
            default:
                return false;
            }
            return true;
        }

        // A replacement, cost or size pair is only added when every part of it can be read.
        bool ConnectionAttribute(ConnectionSpec &spec, Attr id, const rms::Node &node)
        {
            switch (id) {
            case Attr::default_terrain_replacement:
                spec.defaultReplacement = Named(node, 0);
                break;
            case Attr::replace_terrain: {
                const auto from = Named(node, 0), to = Named(node, 1);
                if (from && to)
                    spec.replace.emplace_back(*from, *to);
                break;
            }
            case Attr::terrain_cost: {
                const auto terrain = Named(node, 0);
                const auto cost = Num(node, 1);
                if (terrain && cost)
                    spec.cost.emplace_back(*terrain, *cost);
                break;
            }
            case Attr::terrain_size: {
                const auto terrain = Named(node, 0);
                const auto r = Int(node, 1), v = Int(node, 2);
                if (terrain && r && v)
                    spec.size.emplace_back(*terrain, std::pair{*r, *v});
                break;
            }
            default:
                return false;
            }
            return true;
        }

        bool ObjectAttribute(ObjectSpec &spec, Attr id, const rms::Node &node)
        {
            // A missing argument gives the fallback; an unreadable one is reported and also gives
            // the fallback.
            auto optionalInt = [&](int fallback) { return tree_.Args(node).empty() ? fallback : Int(node, 0).value_or(fallback); };
            switch (id) {
            case Attr::add_object:
                if (auto v = Named(node, 0)) {
                    spec.pool.push_back(*v);
                    // The first add_object also becomes the spec's main object, so a group's
                    // object is the first member of its pool.
                    if (spec.pool.size() == 1)
                        spec.object = *v;
                }
                break;
            case Attr::second_object:
                spec.secondObject = Named(node, 0);
                break;
            case Attr::number_of_objects:
                Set(spec.numberOfObjects, node);
                break;
            case Attr::number_of_groups:
                spec.numberOfGroups = Int(node, 0);
                break;
            case Attr::group_variance:
                Set(spec.groupVariance, node);
                break;
            case Attr::group_placement_radius:
                Set(spec.groupRadius, node);
                spec.grouped = true;
                break;
            case Attr::set_tight_grouping:
                spec.tight = spec.grouped = true;
                break;
            case Attr::set_loose_grouping:
                spec.grouped = true;
                spec.tight = false;
                break;
            case Attr::set_scaling_to_map_size:
                spec.scaling = Scaling::ByMapSize;
                break;
            case Attr::set_scaling_to_player_number:
                spec.scaling = Scaling::ByPlayers;
                break;
            case Attr::set_place_for_every_player:
                // Placing for every player and placing on a land id exclude each other; the
                // attribute that comes last wins.
                spec.everyPlayer = true;
                spec.landId.reset();
                break;
            case Attr::generate_for_first_land_only:
                spec.firstLandOnly = true;
                break;
            case Attr::place_on_specific_land_id:
                spec.landId = Int(node, 0);
                spec.everyPlayer = false;
                break;
            case Attr::set_gaia_object_only:
                spec.gaiaOnly = true;
                break;
            case Attr::min_distance_to_players:
                Set(spec.minDistanceToPlayers, node);
                break;
            case Attr::max_distance_to_players:
                Set(spec.maxDistanceToPlayers, node);
                break;
            case Attr::set_circular_placement:
                spec.circularPlacement = true;
                break;
            case Attr::terrain_to_place_on:
                spec.terrainToPlaceOn = Named(node, 0);
                break;
            case Attr::ignore_terrain_restrictions:
                spec.ignoreTerrainRestrictions = true;
                break;
            case Attr::max_distance_to_other_zones:
                Set(spec.distanceToOtherZones, node);
                break;
            case Attr::avoid_other_land_zones:
                Set(spec.avoidOtherLandZones, node);
                break;
            case Attr::min_distance_group_placement:
                Set(spec.minDistanceGroup, node);
                break;
            case Attr::temp_min_distance_group_placement:
                Set(spec.tempMinDistanceGroup, node);
                break;
            case Attr::avoid_forest_zone:
                spec.avoidForest = optionalInt(1);
                break;
            case Attr::avoid_cliff_zone:
                spec.avoidCliff = optionalInt(1);
                break;
            case Attr::place_on_forest_zone:
                spec.placeOnForest = true;
                break;
            case Attr::min_distance_to_map_edge:
                Set(spec.minDistanceToMapEdge, node);
                break;
            case Attr::find_closest:
                // find_closest always wins over the other two closest modes.
                spec.closest = ClosestTo::Origin;
                break;
            case Attr::find_closest_to_map_center:
                // Map centre replaces anything but Origin: edge then centre ends at centre.
                if (spec.closest != ClosestTo::Origin)
                    spec.closest = ClosestTo::MapCenter;
                break;
            case Attr::find_closest_to_map_edge:
                // Map edge only takes effect when nothing else is set: centre then edge stays at
                // centre.
                if (spec.closest == ClosestTo::None || spec.closest == ClosestTo::MapEdge)
                    spec.closest = ClosestTo::MapEdge;
                break;
            case Attr::actor_area:
                spec.actorArea = Int(node, 0);
                break;
            case Attr::actor_area_radius:
                Set(spec.actorAreaRadius, node);
                break;
            case Attr::actor_area_to_place_in:
                spec.actorAreaToPlaceIn = Int(node, 0);
                break;
            case Attr::avoid_actor_area:
                if (auto v = Int(node, 0))
                    spec.avoidActorAreas.push_back(*v);
                break;
            case Attr::avoid_all_actor_areas:
                spec.avoidAllActorAreas = true;
                break;
            default:
                return false;
            }
            return true;
        }

        std::string_view text_;
        const rms::SyntaxTree &tree_;
        std::vector<PreviewProblem> &problems_;
        ScriptValues values_;
        MapScript map_;
        Block block_ = Block::None;
        Block sharedHead_ = Block::None;  // a head whose block may follow endif / end_random
        // The words already reported by NotModelled.
        std::set<std::string, std::less<>> notModelled_;
        // The statements still to walk, innermost block last: scripts nest
        // blocks far deeper than calls could follow on the stack.
        struct Pending {
            // A span into the tree's child lists, so the tree must outlive the walk.
            std::span<const rms::NodeIndex> statements;
            AfterWalk after = AfterWalk::KeepBlock;
        };
        std::vector<Pending> pending_;
    };

}  // namespace

// Builds a one-use evaluator and runs it once; problems are appended to the caller's vector rather
// than replacing it.
MapScript ScriptEvaluator::Evaluate(std::string_view script, const rms::SyntaxTree &tree,
                                    const PreviewSettings &settings, std::vector<PreviewProblem> &problems)
{
    return Evaluator(script, tree, settings, problems).Run();
}

}  // namespace preview
