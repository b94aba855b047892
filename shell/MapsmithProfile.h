#pragma once

#include "framework/AppProfile.h"

// The names under which the program keeps its settings and files, and
// captions its messages.
AppProfile MapsmithProfile();
