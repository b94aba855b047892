#pragma once

#include <optional>
#include <string>

struct ReadScript {
    std::optional<std::string> bytes;
    std::string error;  // when bytes is empty
};

// Reads a script's bytes exactly as stored, for the command-line tools and
// the language server.
// Names are bytes, whatever their encoding. A file is opened without
// blocking, so that a named pipe given by mistake cannot hold the program,
// and only a regular file is read. Scripts of 4 GiB and more are refused:
// byte offsets are 32-bit throughout the language core.
class ScriptFileReader {
public:
    static ReadScript Read(const std::string &path);
    static ReadScript ReadStandardInput();
};
