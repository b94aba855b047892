#pragma once

#include "language/Edition.h"

#include <optional>
#include <string>
#include <vector>

// How mapsmith-check prints diagnostics.
enum class OutputFormat {
    Text,
    Gcc,
    Json,
    Report,  // a table per diagnostic code over all files (CorpusReport)
};

// The command line of mapsmith-check, parsed.
struct CheckToolOptions {
    std::vector<std::string> inputs;  // files, folders, "-" for standard input
    rms::Edition edition = rms::Edition::Current;
    OutputFormat format = OutputFormat::Text;
    bool warningsAsErrors = false;
    bool quiet = false;
    bool help = false;
    unsigned jobs = 0;  // 0: one per core
};

struct CheckToolParse {
    std::optional<CheckToolOptions> options;
    std::string error;  // when options is empty
};

CheckToolParse ParseCheckToolOptions(const std::vector<std::string> &arguments);
std::string CheckToolUsage();
