#pragma once

#include "preview/PreviewSettings.h"

#include <optional>
#include <string>
#include <vector>

// The command line of mapsmith-preview.
struct PreviewOptions {
    std::string input;  // a script or a folder of scripts
    std::string output;  // -o: the picture (a folder when the input is one); empty: beside each script
    preview::PreviewSettings settings;
    bool square = false;
    bool stats = false;
    bool landMask = false;  // the figures carry land and water tile by tile
    bool help = false;
};

struct PreviewOptionsResult {
    std::optional<PreviewOptions> options;
    std::string error;  // why the command line is wrong, when options is empty
};

class PreviewCommandLine {
public:
    static PreviewOptionsResult Parse(const std::vector<std::string> &arguments);
    static std::string Usage();
};
