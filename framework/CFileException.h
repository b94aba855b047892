#pragma once

#include <QString>

// A failed file operation: what went wrong (the cause), on which file (its
// full path) and the operating system's error code behind it, carried inside
// the result of the operation.
class CFileException {
public:
    enum class Cause {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException(Cause cause, QString fileName, int osError = 0);

    // The cause for an errno value; values the table does not know are generic.
    static Cause OsErrorToCause(int osError);
    static CFileException FromOsError(int osError, QString fileName);

    // The message for the cause with the file's full path in it.
    QString GetErrorMessage() const;

    Cause m_cause;
    QString m_strFileName;
    int m_lOsError;
};
