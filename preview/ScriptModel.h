#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace preview {

// Where a command stands in the script, so that a result can point back at it.
struct SourceRef {
    std::uint32_t line = 0;  // from 0
    std::uint32_t begin = 0;  // byte range of the command's word (of an argument, for a problem with it)
    std::uint32_t end = 0;
};

enum class Placement : std::uint8_t {
    Random,
    GroupedByTeam,
    Direct
};

// Scaling of a count by map area or by players; the last one given wins.
enum class Scaling : std::uint8_t {
    None,
    ByMapSize,
    ByPlayers
};
// Scaling of an elevation or terrain command: tiles or clumps by map area.
enum class AreaScaling : std::uint8_t {
    None,
    BySize,
    ByGroups
};

struct PlayerSetupSpec {
    Placement placement = Placement::Random;
    int behaviorVersion = 0;
    std::optional<int> overrideMapSize;
    SourceRef overrideSource;
};

// Whose land a create_land is: assign_to_player, or assign_to by player,
// colour or team (a team number of kAnyTeam stands for any team).
enum class AssignKind : std::uint8_t {
    None,
    Player,
    Colour,
    Team
};
inline constexpr int kAnyTeam = -10;

struct Assignment {
    AssignKind kind = AssignKind::None;
    int number = 0;
    int mode = 0;  // teams: 0 picks a random member, -1 the first in lobby order
    int flags = 0;
};

struct LandSpec {
    SourceRef source;
    bool playerLands = false;  // create_player_lands: one land per player
    int terrain = 0;  // terrain id
    std::optional<double> landPercent;
    std::optional<int> numberOfTiles;
    int baseSize = 3;
    bool circularBase = false;
    bool cornerOrigins = false;  // generate_mode 1
    std::optional<std::pair<double, double>> position;
    std::optional<std::pair<double, double>> circleRadius;  // radius %, variance
    double leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    int borderFuzziness = 20;
    int clumpingFactor = 8;
    int baseElevation = 0;
    Assignment assignment;
    std::optional<int> zone;
    bool zoneByTeam = false;
    bool zoneRandomly = false;
    int avoidanceDistance = 0;
    std::optional<int> minPlacementDistance;
    std::optional<int> landId;
};

struct ElevationSpec {
    SourceRef source;
    int height = 0;
    int baseTerrain = 0;
    std::optional<int> numberOfTiles;
    int numberOfClumps = 1;
    AreaScaling scaling = AreaScaling::None;
    int spacing = 1;
};

struct CliffSpec {
    bool present = false;
    SourceRef source;
    int minNumber = 3;
    int maxNumber = 8;  // exclusive
    int minLength = 5;
    int maxLength = 9;
    int curliness = 36;
    int minDistanceCliffs = 2;
    int minTerrainDistance = 2;
};

struct TerrainSpec {
    SourceRef source;
    int terrain = 0;
    std::optional<int> baseTerrain;
    std::optional<double> landPercent;
    std::optional<int> numberOfTiles;
    int numberOfClumps = 1;
    AreaScaling scaling = AreaScaling::None;
    int clumpingFactor = 20;
    int spacingToOtherTypes = 0;
    std::vector<std::pair<int, int>> spacingToSpecific;  // terrain, distance
    bool flatOnly = false;
    std::optional<int> avoidPlayerStart;
    std::optional<std::pair<int, int>> heightLimits;
    std::optional<int> beachTerrain;
};

enum class ConnectKind : std::uint8_t {
    AllPlayers,
    Teams,
    AllLands,
    LandZones,
    ToNonPlayer
};

struct ConnectionSpec {
    SourceRef source;
    ConnectKind kind = ConnectKind::AllLands;
    std::vector<int> zones;  // create_connect_land_zones
    std::optional<int> defaultReplacement;
    std::vector<std::pair<int, int>> replace;  // old, new (later lines win)
    std::vector<std::pair<int, double>> cost;  // terrain, cost
    std::vector<std::pair<int, std::pair<int, int>>> size;  // terrain, radius, variance
};

enum class ClosestTo : std::uint8_t {
    None,
    Origin,
    MapCenter,
    MapEdge
};

struct ObjectSpec {
    SourceRef source;
    int object = 0;
    std::string name;  // the name the script wrote, for messages
    std::vector<int> pool;  // create_object_group members
    std::optional<int> secondObject;  // placed on the tile of each object
    int numberOfObjects = 1;
    std::optional<int> numberOfGroups;
    bool grouped = false;
    bool tight = false;
    int groupVariance = 0;
    int groupRadius = 3;
    Scaling scaling = Scaling::None;
    bool everyPlayer = false;
    bool firstLandOnly = false;
    std::optional<int> landId;
    bool gaiaOnly = false;
    int minDistanceToPlayers = -1;  // -1: no limit
    int maxDistanceToPlayers = -1;
    bool circularPlacement = false;
    std::optional<int> terrainToPlaceOn;
    bool ignoreTerrainRestrictions = false;
    int distanceToOtherZones = 0;
    int avoidOtherLandZones = -1;
    int minDistanceGroup = 0;
    int tempMinDistanceGroup = 0;
    int avoidForest = 0;
    int avoidCliff = 0;
    bool placeOnForest = false;
    int minDistanceToMapEdge = 0;
    ClosestTo closest = ClosestTo::None;
    std::optional<int> actorArea;
    int actorAreaRadius = 1;
    std::optional<int> actorAreaToPlaceIn;
    std::vector<int> avoidActorAreas;
    bool avoidAllActorAreas = false;
};

struct ActorAreaSpec {
    SourceRef source;
    int x = 0, y = 0, id = 0, radius = 1;
};

// What a script asks for, after its conditions, random blocks and constants
// have been resolved for one set of lobby settings.
struct MapScript {
    PlayerSetupSpec setup;
    bool landSection = false;
    std::optional<int> baseTerrain;
    SourceRef baseTerrainSource;
    std::vector<LandSpec> lands;
    bool elevationSection = false;
    std::vector<ElevationSpec> elevations;
    CliffSpec cliffs;
    bool terrainSection = false;
    std::vector<TerrainSpec> terrains;
    bool connectionSection = false;
    bool accumulateConnections = false;
    std::vector<ConnectionSpec> connections;
    bool objectSection = false;
    std::vector<ActorAreaSpec> actorAreas;
    std::vector<ObjectSpec> objects;
};

}  // namespace preview
