#include "tools/FormatToolOptions.h"

#include "tools/FormatExitCode.h"

#include <charconv>

namespace {

constexpr std::string_view kUsage =
    "Usage: mapsmith-format [OPTION]... FILE|FOLDER...\n"
    "\n"
    "Lays out random map scripts: indents blocks, if/elseif/else/endif and\n"
    "start_random/percent_chance/end_random by nesting and removes trailing\n"
    "whitespace, keeping each line's own line end and every comment as it is.\n"
    "Only whitespace between words changes, so the game reads the same script.\n"
    "Files are rewritten in place, each replaced whole once complete; a FOLDER\n"
    "is searched, with its subfolders, for files ending in .rms; \"-\" formats\n"
    "standard input to standard output. A script whose comment marks would\n"
    "read differently to a person (an unclosed comment, a mark glued to a\n"
    "word) is left unchanged with a message.\n"
    "\n"
    "Options:\n"
    "  --check             change nothing: list the scripts that would change\n"
    "  --indent=N          N spaces per level, 0 to 16 (default 2)\n"
    "  --tabs              one tab per level instead of spaces\n"
    "  --one-per-line      give each statement that shares a line a line of its own\n"
    "  -h, --help          show this help and exit\n"
    "\n"
    "Exit status:\n";

bool TakesValue(std::string_view name)
{
    return name == "--indent";
}

}  // namespace

std::string FormatToolUsage()
{
    std::string text(kUsage);
    for (const FormatExitCodeEntry &entry : kFormatExitCodes)
        text += "  " + std::to_string(static_cast<int>(entry.code)) + "  " + std::string(entry.meaning) + "\n";
    return text;
}

FormatToolParse ParseFormatToolOptions(const std::vector<std::string> &arguments)
{
    FormatToolOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = argument;
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); equals != std::string::npos && argument.starts_with("--")) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        if (TakesValue(name) && !value) {
            if (i + 1 >= arguments.size())
                return {std::nullopt, "option " + name + " needs a value"};
            value = arguments[++i];
        } else if (!TakesValue(name) && value) {
            return {std::nullopt, "option " + name + " takes no value"};
        }
        if (name == "-h" || name == "--help") {
            options.help = true;
        } else if (name == "--check") {
            options.check = true;
        } else if (name == "--tabs") {
            options.format.style = rms::IndentStyle::Tabs;
        } else if (name == "--one-per-line") {
            options.format.breaks = rms::StatementBreaks::OnePerLine;
        } else if (name == "--indent") {
            unsigned width = 0;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), width);
            if (error != std::errc() || end != value->data() + value->size()
                || width > rms::FormatOptions::kMaxIndentWidth)
                return {std::nullopt, "--indent needs a whole number from 0 to 16, not '" + *value + "'"};
            options.format.indentWidth = width;
        } else {
            return {std::nullopt, "unknown option " + name};
        }
    }
    if (options.inputs.empty() && !options.help)
        return {std::nullopt, "no FILE or FOLDER given"};
    return {options, {}};
}
