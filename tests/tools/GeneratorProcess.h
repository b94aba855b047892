#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// How the program is started, beyond its arguments and folder.
struct ToolStart {
    std::optional<rlim_t> fileSizeLimit = std::nullopt;  // a limit on the size of the files it writes
    std::vector<std::string> environment = {};  // NAME=VALUE entries set for it
    // Standard output: captured (nothing), "-" for closed, or a file to open
    // for writing such as /dev/full.
    std::optional<std::string> standardOutput = std::nullopt;
    std::string input = {};  // its standard input
    // The user it runs as, with that user's group, when the test runs as
    // root: file modes hold for it then.
    std::optional<uid_t> user = std::nullopt;
};

// The exit code of a run whose program could not be started.
inline constexpr int kNotStarted = 127;

// Runs the built program `name` (from the build folder) with arguments in
// folder and collects what it printed.
ProcessResult RunTool(const std::string &name, const std::vector<std::string> &arguments,
                      const std::filesystem::path &folder, const ToolStart &start = {});

// Runs the built mapsmith-generate with arguments in folder and collects what
// it printed.
ProcessResult RunGenerator(const std::vector<std::string> &arguments, const std::filesystem::path &folder,
                           const ToolStart &start = {});
