#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <sys/types.h>

// A copy of a file's content, taken before the file is written over in place
// and kept under the user's cache folder ($XDG_CACHE_HOME/<the profile's
// cacheFolder>/save-backups)
// until the new content is safely on disk. Should the program die in
// between, the copy stays there for the user.
class SaveBackup {
public:
    SaveBackup() = default;
    ~SaveBackup();
    SaveBackup(const SaveBackup &) = delete;
    SaveBackup &operator=(const SaveBackup &) = delete;

    // Copies all of source, read from its start, into a new backup named
    // after fileName and syncs it. Returns 0 or the errno that stopped it (no
    // backup is left then).
    int Take(int source, const QString &fileName);
    // Writes the copy back over target from its start, cuts target to the
    // copy's length and syncs it. Returns 0 or the errno.
    int RestoreTo(int target) const;
    // Deletes the copy.
    void Discard();

    // The copies that saves killed halfway left behind (none is restored
    // by itself: which file a copy belongs to, and whether that file is
    // still as the killed save left it, only the user can tell), by path.
    // A copy whose save is still under way, here or in another process,
    // is not one of them.
    static QStringList Leftovers();

private:
    int m_fd = -1;
    std::string m_path;
    off_t m_size = 0;
};
