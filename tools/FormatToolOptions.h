#pragma once

#include "language/Formatter.h"

#include <optional>
#include <string>
#include <vector>

// The command line of mapsmith-format, parsed.
struct FormatToolOptions {
    std::vector<std::string> inputs;  // files, folders, "-" for standard input
    rms::FormatOptions format;
    bool check = false;  // list the scripts that would change, change nothing
    bool help = false;
};

struct FormatToolParse {
    std::optional<FormatToolOptions> options;
    std::string error;  // when options is empty
};

FormatToolParse ParseFormatToolOptions(const std::vector<std::string> &arguments);
std::string FormatToolUsage();
