#pragma once

// The model's guesses, in one place: where the game's own numbers are not
// known, the preview uses these. Tune here, nowhere else.
namespace preview::guess {

// Player ring: radius as a share of the side (or of the bordered box) and
// how far each player strays from it, in percent of the radius.
inline constexpr double kRingRadius = 0.40;
inline constexpr double kRingVariance = 20.0;

// Land growth: queue key = kGrowthKeyBase + random(0..kGrowthKeyNoise-1)
// - clumping x same-zone tiles in the 5x5 window.
inline constexpr int kGrowthKeyBase = 250;
inline constexpr int kGrowthKeyNoise = 100;
// Tries for a random neutral origin before the land falls back to the centre.
inline constexpr int kOriginTries = 1000;

// Elevation: footprint per command when the script gives none, the
// compactness of hills, and the start-area push-away (certain within
// kStartCertain tiles of a player origin, fading out to kStartFade).
inline constexpr int kElevationTiles = 120;
inline constexpr int kElevationClumping = 15;
inline constexpr double kStartCertain = 8.0;
inline constexpr double kStartFade = 13.0;

// Cliffs keep this far from every land origin; they live on a grid of
// kCliffCell-tile cells.
inline constexpr int kCliffOriginDistance = 22;
inline constexpr int kCliffCell = 3;

// Terrain patches: tiles per command when the script gives none (times the
// side), spacing of clump seeds, start avoidance without a value, and the
// width of the fading band of avoidance (refused with 0.2 per tile inside).
inline constexpr double kTerrainTilesPerSide = 1.0;
inline constexpr int kTerrainSeedSpacing = 2;
inline constexpr int kAvoidStartDefault = 13;
inline constexpr double kAvoidStartFadePerTile = 0.2;
// Land tiles that touch water turn into beach after terrain generation.
inline constexpr bool kBeachOnCoasts = true;

// Connections: a network that grows from the first origin to the nearest
// unconnected one (a tree), or a path between every pair.
enum class ConnectionNetwork {
    Tree,
    AllPairs
};
inline constexpr ConnectionNetwork kConnectionNetwork = ConnectionNetwork::Tree;

// Villagers placed per VILLAGER in the current edition.
inline constexpr int kVillagersPerPlacement = 3;
// Counts are capped here, as the game asks scripts to stay below it.
inline constexpr int kMaxCount = 9320;

}  // namespace preview::guess
