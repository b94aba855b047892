#pragma once

#include "framework/CFileException.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

enum class ScriptFileOperation {
    Load,
    Save
};
enum class ScriptFileStatus {
    Ok,
    TooLarge,
    UnexpectedFormat,
    FileError,
    // Saving found a folder where the file was: a file error whose message
    // says so, rather than that access was denied.
    FolderInTheWay,
    Failed
};

// How a load or save ended, and the message to show when it failed.
struct ScriptFileOutcome {
    ScriptFileOperation operation = ScriptFileOperation::Load;
    ScriptFileStatus status = ScriptFileStatus::Ok;
    std::optional<CFileException> error;  // set when status is FileError or FolderInTheWay

    bool Succeeded() const { return status == ScriptFileStatus::Ok; }
    // Empty when it succeeded.
    QString Message() const;
};

struct ScriptLoadResult {
    ScriptFileOutcome outcome;
    QByteArray bytes;
    qsizetype fileSize = 0;  // also when TooLarge
};

// A script file on disk, read and written as raw bytes: nothing is decoded,
// converted, added or cut (NUL bytes included).
//
// Sharing uses advisory locks, both kinds Linux offers, so that programs using
// either are seen: a BSD lock (flock) and an open-file-description record lock
// (which also conflicts with classic fcntl/lockf record locks). Loading takes
// them shared, so other readers may go on but a program holding them for
// writing is a sharing violation; saving takes them exclusively. A file
// system that cannot lock does not stop a load or save. What locks cannot
// tell: a program that writes without locking, or that opens the file for
// writing and only locks later; anything done to the file before or after our
// short hold (we release the file once read or written); and locks on network
// file systems that do not pass them on.
class ScriptFile {
public:
    // Reads the whole file in one read of its length; a file longer than
    // maxBytes is TooLarge.
    static ScriptLoadResult Load(const QString &path, qsizetype maxBytes);

    // Writes bytes to path and syncs them to disk. An existing file is
    // replaced by renaming a complete temporary file of its folder over it
    // where that keeps the file what it was: its only name, its owner, group
    // and permissions. Otherwise (hard links, another user's file, a folder
    // the user may not write) it is written in place, after its old content
    // has been copied to a backup that restores it should the write fail. A
    // failed save leaves the file as it was and deletes whatever the attempt
    // created. A symbolic link is followed: its target is replaced.
    // Loading and saving also delete the temporary files of the same file
    // that an earlier, crashed run left behind.
    static ScriptFileOutcome Save(const QString &path, QByteArrayView bytes);
};
