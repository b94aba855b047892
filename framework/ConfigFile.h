#pragma once

#include <QByteArray>
#include <QString>

// A small configuration file of the user's desktop or of the program (the
// settings store, mimeapps.list, a desktop entry), read whole. Opening never
// waits: a named pipe or device at such a path would otherwise hang the
// start-up for good. Anything but a regular file is refused, as is a file
// that cannot be read; the caller must then leave it alone and write
// nothing in its place.
struct ConfigFileRead {
    enum class Status {
        Read,
        Missing,
        Refused
    };

    // Larger than any configuration file a desktop keeps.
    static constexpr qsizetype kMaxBytes = 16 * 1024 * 1024;

    Status status = Status::Missing;
    QByteArray bytes;

    static ConfigFileRead From(const QString &path);

    bool IsRead() const { return status == Status::Read; }
    // The file may be written: it was read, or there is none yet.
    bool MayBeWritten() const { return status != Status::Refused; }
};
