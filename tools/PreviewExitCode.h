#pragma once

// Exit codes of mapsmith-preview, the same as the checker's.
enum class PreviewExitCode {
    Fine = 0,  // every map previewed; problems, if any, are warnings
    Errors = 1,  // a problem that is an error (a preview ran out of time)
    BadUsage = 2,  // the command line is wrong
    Unreadable = 3,  // a script or folder could not be read, or a picture not written
    OutputFailed = 4,  // standard output could not be written (a full disk, a closed output)
};
