#pragma once

#include "framework/DocumentFormat.h"

// The script document type: by default the largest script is what the
// classic edit window holds; the editing preferences may raise it.
inline constexpr DocumentFormat kScriptFormat{
    1048575, "It has %L1 bytes; the largest script to open is %L2 bytes (Edit > Preferences)."};
