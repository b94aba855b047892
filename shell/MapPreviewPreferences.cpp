#include "shell/MapPreviewPreferences.h"

#include "framework/SettingsStore.h"

#include <limits>
#include <optional>
#include <string>

namespace {

std::optional<int> ReadNumber(const SettingsStore &store, const char *key)
{
    bool ok = false;
    const qlonglong value = store.GetProfileValue(QString::fromLatin1(key)).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

QString EditionText(rms::Edition edition)
{
    const std::string_view name = rms::EditionName(edition);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// One stored choice: its key, and how it is read from and written to the
// store. Ranges are the settings bar's to judge.
struct ChoiceKey {
    const char *key;
    void (*read)(const SettingsStore &, const char *, MapPreviewChoices &);
    QVariant (*write)(const MapPreviewChoices &);
};

template <auto Member>
void ReadInt(const SettingsStore &store, const char *key, MapPreviewChoices &choices)
{
    if (const std::optional<int> value = ReadNumber(store, key))
        choices.*Member = *value;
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
         const QVariant value = store.GetProfileValue(QString::fromLatin1(key));
         if (value.isValid())
             choices.teams = value.toString();
     },
     [](const MapPreviewChoices &choices) { return QVariant(choices.teams); }},
    {MapPreviewPreferences::kSeedKey, ReadInt<&MapPreviewChoices::seed>, WriteInt<&MapPreviewChoices::seed>},
    {MapPreviewPreferences::kEditionKey,
     [](const SettingsStore &store, const char *key, MapPreviewChoices &choices) {
         const QByteArray name = store.GetProfileValue(QString::fromLatin1(key)).toString().toLatin1();
         if (const std::optional<rms::Edition> parsed = rms::ParseEdition(name.toStdString()))
             choices.edition = *parsed;
     },
     [](const MapPreviewChoices &choices) { return QVariant(EditionText(choices.edition)); }},
    {MapPreviewPreferences::kSquareKey,
     [](const SettingsStore &store, const char *key, MapPreviewChoices &choices) {
         const std::optional<int> value = ReadNumber(store, key);
         if (value == 0 || value == 1)
             choices.square = *value == 1;
     },
     [](const MapPreviewChoices &choices) { return QVariant(choices.square ? 1 : 0); }},
};

}  // namespace

MapPreviewChoices MapPreviewPreferences::Load(const SettingsStore &store)
{
    MapPreviewChoices choices;
    for (const ChoiceKey &choice : kChoiceKeys)
        choice.read(store, choice.key, choices);
    return choices;
}

void MapPreviewPreferences::Save(SettingsStore &store, const MapPreviewChoices &now, const MapPreviewChoices &before)
{
    for (const ChoiceKey &choice : kChoiceKeys) {
        const QVariant value = choice.write(now);
        if (value != choice.write(before))
            store.WriteProfileValue(QString::fromLatin1(choice.key), value);
    }
}
