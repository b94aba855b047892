/*
 * Implements the command line walk shared by the file tools and the whole-number check for option
 * values. The walk passes once over the arguments in order, putting inputs straight into the
 * caller's list and handing each option to the callback, so the first error stops it with later
 * arguments unread.
 */
#include "tools/CommandLineOptions.h"

#include <algorithm>
#include <charconv>

std::string WalkCommandLine(const std::vector<std::string> &arguments,
                            std::initializer_list<std::string_view> valueOptions, std::vector<std::string> &inputs,
                            const std::function<std::string(const GivenOption &)> &take)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // A lone "-" is an input; after "--", even "--quiet" is one.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        GivenOption option{argument, std::nullopt};
        // Only long options split at '=': "--jobs=4" gives name "--jobs" and value "4", while
        // "-h=1" stays one name.
        if (const std::size_t equals = argument.find('='); equals != std::string::npos && argument.starts_with("--")) {
            option.name = argument.substr(0, equals);
            option.value = argument.substr(equals + 1);
        }
        const bool takesValue = std::ranges::find(valueOptions, option.name) != valueOptions.end();
        if (takesValue && !option.value) {
            if (i + 1 >= arguments.size())
                return "option " + option.name + " needs a value";
            // The next word is taken whatever it is, e.g. "--format --quiet" gives the format
            // "--quiet".
            option.value = arguments[++i];
        } else if (!takesValue && option.value) {
            return "option " + option.name + " takes no value";
        }
        if (std::string error = take(option); !error.empty())
            return error;
    }
    return {};
}

std::optional<unsigned> WholeNumberIn(std::string_view text, unsigned low, unsigned high)
{
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars takes no sign or space and reports overflow as an error; the end test rejects
    // trailing text such as "4x", and empty text fails as no number.
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        return std::nullopt;
    return number;
}
