#pragma once

#include "framework/DocumentFormat.h"

// The script document type: the largest script is what one edit window holds.
inline constexpr DocumentFormat kScriptFormat{1048575};
