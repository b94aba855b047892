#pragma once

#include "language/Edition.h"

#include <QVariant>

#include <optional>

class SettingsStore;

// How the shell's preferences read values back from the settings store: a
// value that is missing, unreadable or out of range counts as missing.
std::optional<qlonglong> ReadStoredNumber(const SettingsStore &store, const char *key, qlonglong lowest,
                                          qlonglong highest);
std::optional<rms::Edition> ReadStoredEdition(const SettingsStore &store, const char *key);
// An edition as stored: its name.
QVariant StoredEdition(rms::Edition edition);
