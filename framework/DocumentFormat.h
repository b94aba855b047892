#pragma once

#include <QtGlobal>

// What the application's document type asks of its files, given to the
// document template at start-up.
struct DocumentFormat {
    // The largest file a document opens, in bytes.
    qsizetype maxBytes = 0;
};
