/*
 * Reads and writes the Map Preview pane's lobby choices through one table of keys. Each key is
 * paired with a reader and a writer, so Load and Save walk the same list in the same order. Load
 * starts from default choices and lets each reader overwrite a field only when its stored value
 * reads. Save compares the written forms of two choice sets and stores only the keys whose value
 * changed.
 */
#include "shell/MapPreviewPreferences.h"

#include "framework/SettingsStore.h"
#include "shell/StoredValues.h"

#include <limits>
#include <optional>
#include <string>

namespace {

// One stored choice: its key, and how it is read from and written to the
// store. Ranges are the settings bar's to judge.
struct ChoiceKey {
    const char *key;
    void (*read)(const SettingsStore &, const char *, MapPreviewChoices &);
    QVariant (*write)(const MapPreviewChoices &);
};

// The bounds passed to ReadStoredNumber are int's own, so the cast below cannot narrow a value it
// returns.
template <auto Member>
void ReadInt(const SettingsStore &store, const char *key, MapPreviewChoices &choices)
{
    if (const std::optional<qlonglong> value =
            ReadStoredNumber(store, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        choices.*Member = static_cast<int>(*value);
}

template <auto Member>
QVariant WriteInt(const MapPreviewChoices &choices)
{
    return choices.*Member;
}

const ChoiceKey kChoiceKeys[] = {
    {MapPreviewPreferences::kSizeKey, ReadInt<&MapPreviewChoices::side>, WriteInt<&MapPreviewChoices::side>},
    {MapPreviewPreferences::kPlayersKey, ReadInt<&MapPreviewChoices::players>, WriteInt<&MapPreviewChoices::players>},
    {MapPreviewPreferences::kTeamsKey,
     [](const SettingsStore &store, const char *key, MapPreviewChoices &choices) {
         // Only a valid value replaces the default teams string, and it is taken as text through
         // toString.
         const QVariant value = store.GetProfileValue(QString::fromLatin1(key));
         if (value.isValid())
             choices.teams = value.toString();
     },
     [](const MapPreviewChoices &choices) { return QVariant(choices.teams); }},
    {MapPreviewPreferences::kSeedKey, ReadInt<&MapPreviewChoices::seed>, WriteInt<&MapPreviewChoices::seed>},
    {MapPreviewPreferences::kEditionKey,
     [](const SettingsStore &store, const char *key, MapPreviewChoices &choices) {
         if (const std::optional<rms::Edition> parsed = ReadStoredEdition(store, key))
             choices.edition = *parsed;
     },
     [](const MapPreviewChoices &choices) { return StoredEdition(choices.edition); }},
    {MapPreviewPreferences::kSquareKey,
     [](const SettingsStore &store, const char *key, MapPreviewChoices &choices) {
         // Square is kept as 0 or 1; with bounds of 0 to 1, any other number leaves the default.
         if (const std::optional<qlonglong> value = ReadStoredNumber(store, key, 0, 1))
             choices.square = *value == 1;
     },
     [](const MapPreviewChoices &choices) { return QVariant(choices.square ? 1 : 0); }},
};

}  // namespace

MapPreviewChoices MapPreviewPreferences::Load(const SettingsStore &store)
{
    // A default-made set supplies each field whose key is missing or unreadable.
    MapPreviewChoices choices;
    for (const ChoiceKey &choice : kChoiceKeys)
        choice.read(store, choice.key, choices);
    return choices;
}

void MapPreviewPreferences::Save(SettingsStore &store, const MapPreviewChoices &now, const MapPreviewChoices &before)
{
    for (const ChoiceKey &choice : kChoiceKeys) {
        // The two sets are compared in their written form: seed 7 now and 7 before writes nothing,
        // while teams "1,2" against "1,1,2,2" writes the key. A key whose choice is unchanged
        // keeps whatever the store holds.
        const QVariant value = choice.write(now);
        if (value != choice.write(before))
            store.WriteProfileValue(QString::fromLatin1(choice.key), value);
    }
}
