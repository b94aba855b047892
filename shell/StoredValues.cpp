/*
 * Reads numbers and edition names back from the settings store, turning a missing, non-numeric or
 * out-of-range value into nullopt, and gives an edition's value to store as its Latin-1 name.
 */
#include "shell/StoredValues.h"

#include "framework/SettingsStore.h"

#include <string>

std::optional<qlonglong> ReadStoredNumber(const SettingsStore &store, const char *key, qlonglong lowest,
                                          qlonglong highest)
{
    bool ok = false;
    const qlonglong value = store.GetProfileValue(QString::fromLatin1(key)).toLongLong(&ok);
    // Both bounds are inclusive: with lowest 1 and highest 10, a stored 10 is kept, while 11 or
    // "ten" gives nullopt.
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<rms::Edition> ReadStoredEdition(const SettingsStore &store, const char *key)
{
    const QByteArray name = store.GetProfileValue(QString::fromLatin1(key)).toString().toLatin1();
    return rms::ParseEdition(name.toStdString());
}

QVariant StoredEdition(rms::Edition edition)
{
    const std::string_view name = rms::EditionName(edition);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
