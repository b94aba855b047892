#pragma once

#include "base/ScriptFileReader.h"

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

// Reads an input's bytes exactly as stored (see ScriptFileReader).
ReadScript ReadInput(const CheckInput &input);
