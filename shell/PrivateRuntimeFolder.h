#pragma once

#include <QString>

#include <optional>

// A folder for the user's own sockets that no other user can have made or
// can enter: $XDG_RUNTIME_DIR when it is usable, else a folder of our own
// below the shared temporary folder, made owner-only on first use. A shared
// folder is never used directly: another user could listen there first.
class PrivateRuntimeFolder {
public:
    // From the environment: $XDG_RUNTIME_DIR, and $TMPDIR or /tmp.
    static std::optional<QString> Find();
    // The same from given folders; the fallback is <tempFolder>/mapsmith-<uid>.
    static std::optional<QString> Find(const QString &runtimeFolder, const QString &tempFolder);

    // A real folder (not a symbolic link), owned by this user, that no one
    // else may read, write or enter.
    static bool IsPrivate(const QString &folder);
};
