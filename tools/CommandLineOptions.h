#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One option as the user gave it: a flag, "--name=value" or "--name value".
struct GivenOption {
    std::string name;
    std::optional<std::string> value;  // set for exactly the options that take one
};

// Reads a tool's command line the way all our file tools do: "--" ends the
// options, "-" and every word not starting with '-' is an input, and an
// option that takes a value gets it after '=' or as the next word. Calls
// `take` for each option in order; the first error, the walk's own or the
// one `take` returns, ends the walk and is returned (empty when none).
std::string WalkCommandLine(const std::vector<std::string> &arguments,
                            std::initializer_list<std::string_view> valueOptions, std::vector<std::string> &inputs,
                            const std::function<std::string(const GivenOption &)> &take);

// `text` whole as a number from `low` to `high`, or nothing.
std::optional<unsigned> WholeNumberIn(std::string_view text, unsigned low, unsigned high);

// The help text's exit status lines, "  CODE  MEANING", from a tool's table.
template <typename ExitCodeTable>
std::string ExitStatusLines(const ExitCodeTable &table)
{
    std::string text;
    for (const auto &entry : table)
        text += "  " + std::to_string(static_cast<int>(entry.code)) + "  " + std::string(entry.meaning) + "\n";
    return text;
}
