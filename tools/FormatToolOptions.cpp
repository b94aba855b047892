/*
 * Builds the format tool's help text and turns its arguments into FormatToolOptions.
 * WalkCommandLine splits the arguments, collects the inputs and passes each option to the callback
 * below. The callback sets one field and returns an empty string, or it returns a message that
 * describes the bad option. If the walk reports an error, or no input is named without --help, the
 * result carries only that message and no options.
 */
#include "tools/FormatToolOptions.h"

#include "tools/CommandLineOptions.h"
#include "tools/FormatExitCode.h"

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

}  // namespace

std::string FormatToolUsage()
{
    // The exit-status lines come from kFormatExitCodes, so the help text lists the same codes and
    // meanings as that table.
    return std::string(kUsage) + ExitStatusLines(kFormatExitCodes);
}

FormatToolParse ParseFormatToolOptions(const std::vector<std::string> &arguments)
{
    FormatToolOptions options;
    // --indent is passed as the only option that takes a value, and the callback dereferences
    // option.value only in that branch.
    const std::string error =
        WalkCommandLine(arguments, {"--indent"}, options.inputs, [&options](const GivenOption &option) {
            const std::string &name = option.name;
            if (name == "-h" || name == "--help") {
                options.help = true;
            } else if (name == "--check") {
                options.check = true;
            } else if (name == "--tabs") {
                options.format.style = rms::IndentStyle::Tabs;
            } else if (name == "--one-per-line") {
                options.format.breaks = rms::StatementBreaks::OnePerLine;
            } else if (name == "--indent") {
                // A value that is not a whole number, or is outside 0 to kMaxIndentWidth, yields
                // nothing: for example, --indent=x returns the message, and the parse yields no
                // options.
                const auto width = WholeNumberIn(*option.value, 0, rms::FormatOptions::kMaxIndentWidth);
                if (!width)
                    return "--indent needs a whole number from 0 to 16, not '" + *option.value + "'";
                options.format.indentWidth = *width;
            } else {
                return "unknown option " + name;
            }
            return std::string();
        });
    if (!error.empty())
        return {std::nullopt, error};
    // Help needs no input, so "--help" alone parses, while an empty command line, or one holding
    // only --check, is refused.
    if (options.inputs.empty() && !options.help)
        return {std::nullopt, "no FILE or FOLDER given"};
    return {options, {}};
}
