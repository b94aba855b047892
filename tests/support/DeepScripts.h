#pragma once

// Scripts of nothing but nesting, one for each way the language nests: a
// script of 1 MiB nests some hundred thousand levels deep, far past what a
// walk that recurses once a level survives on a thread's stack.

#include <string>
#include <vector>

struct DeepScript {
    const char *name;
    std::string text;
};

// About a mebibyte: as large as the editor opens a script (1,048,575 bytes),
// with room for a first line.
inline std::vector<DeepScript> DeepScripts(std::size_t bytes = 1'048'575 - 64)
{
    const auto repeat = [bytes](const std::string &level) {
        std::string text;
        text.reserve(bytes + level.size());
        while (text.size() + level.size() <= bytes)
            text += level;
        return text;
    };
    // Every branch is taken, so that a walk of the taken branches goes as
    // deep as the text.
    return {
        {"if", "#define A\n" + repeat("if A\n")},
        {"else", repeat("if A else\n")},
        {"random", repeat("start_random percent_chance 100\n")},
        {"block", repeat("create_land {\n")},
        {"mixed", "#define A\n<LAND_GENERATION>\n" + repeat("if A start_random percent_chance 100 create_land { ")},
        {"comment", repeat("/* ")},
    };
}
