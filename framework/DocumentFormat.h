#pragma once

#include <QtGlobal>

// What the application's document type asks of its files, given to the
// document template at start-up.
struct DocumentFormat {
    // The largest file a document opens, in bytes.
    qsizetype maxBytes = 0;
    // The second line of the message that refuses a larger file: %1 the
    // file's size, %2 maxBytes; none when null.
    const char *tooLargeDetail = nullptr;
};
