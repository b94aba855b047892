#pragma once

#include "previewpane/MapPreviewSettingsBar.h"

class SettingsStore;

// The Map Preview pane's lobby choices in the settings store's "Settings"
// group, beside the editor's own, so that the next start shows the map the
// user last looked at.
class MapPreviewPreferences {
public:
    static constexpr char kSizeKey[] = "MapPreviewSize";  // side in tiles
    static constexpr char kPlayersKey[] = "MapPreviewPlayers";
    static constexpr char kTeamsKey[] = "MapPreviewTeams";  // "1,1,2,2"
    static constexpr char kSeedKey[] = "MapPreviewSeed";
    static constexpr char kEditionKey[] = "MapPreviewEdition";  // an edition's name
    static constexpr char kSquareKey[] = "MapPreviewSquare";  // 1: drawn square

    // The stored choices; a missing or unreadable value gives its default.
    static MapPreviewChoices Load(const SettingsStore &store);
    // Stores the values of `now` that differ from `before`.
    static void Save(SettingsStore &store, const MapPreviewChoices &now, const MapPreviewChoices &before);
};
