#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

// The program's temporary files beside a file it writes: ".NAME.mapsmith-XXXXXX"
// in the file's folder, NAME being the file's name (cut so that the whole stays
// within the file system's limit on names) and XXXXXX random. Their holder
// keeps a BSD lock on them while it writes, so that the temporary file of a
// save in progress, in this or another process, is told apart from one that a
// crash left behind.
class SiblingTempFile {
public:
    // Creates a new temporary file for target with the permission bits mode
    // (less the umask), opened for reading and writing and locked. Returns its descriptor
    // (closing it releases the lock) and sets tempPath, or returns -1 with
    // errno set.
    static int Create(const std::string &targetPath, mode_t mode, std::string &tempPath);

    // Whether name, an entry of the target's folder, is a temporary file of
    // the file named targetName.
    static bool IsTempOf(std::string_view name, std::string_view targetName);

    // Deletes the temporary files of target that earlier runs left behind:
    // those last written before this process started and locked by nobody.
    static void RemoveStale(const std::string &targetPath);
};
