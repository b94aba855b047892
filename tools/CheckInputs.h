#pragma once

#include <optional>
#include <string>
#include <vector>

// One script to check: a file, or standard input.
struct CheckInput {
    std::string path;  // as shown in messages; "<stdin>" for standard input
    bool standardInput = false;
    std::string error;  // set when the input could not even be listed
};

// Expands the command line's FILE|FOLDER arguments: folders are searched
// with their subfolders for files ending in ".rms" (any case), in name
// order; files are taken as given, whatever their name.
std::vector<CheckInput> CollectInputs(const std::vector<std::string> &arguments);

struct ReadScript {
    std::optional<std::string> bytes;
    std::string error;  // when bytes is empty
};

// Reads a script's bytes exactly as stored. Scripts of 4 GiB and more are
// refused: byte offsets are 32-bit throughout the language core.
ReadScript ReadInput(const CheckInput &input);
