#include "tools/CheckToolOptions.h"

#include "tools/CheckExitCode.h"

#include <charconv>

namespace {

constexpr std::string_view kUsage =
    "Usage: mapsmith-check [OPTION]... FILE|FOLDER...\n"
    "\n"
    "Checks random map scripts and prints their errors, warnings and notes.\n"
    "A FOLDER is searched, with its subfolders, for files ending in .rms; \"-\"\n"
    "reads one script from standard input. Files are checked in parallel.\n"
    "An option's value follows it as --OPTION=VALUE or --OPTION VALUE.\n"
    "\n"
    "Options:\n"
    "  --edition=EDITION   the edition the scripts are meant for: classic,\n"
    "                      remaster, patch or current (default current)\n"
    "  --format=FORMAT     text (default): each diagnostic with its line and a\n"
    "                      caret under the range, in colour on a terminal;\n"
    "                      gcc: FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE], one a\n"
    "                      line, for editors' error lists;\n"
    "                      json: one array of objects (see the README);\n"
    "                      report: per diagnostic code, its count, the number\n"
    "                      of files and one example line, over all files\n"
    "  --warnings-as-errors  count warnings as errors\n"
    "  --quiet             show errors only: no warnings, notes or summary line\n"
    "  --jobs=N            check N files at a time (default: one per core)\n"
    "  -h, --help          show this help and exit\n"
    "\n"
    "Set NO_COLOR to turn colour off on a terminal.\n"
    "\n"
    "Exit status:\n";

bool TakesValue(std::string_view name)
{
    return name == "--edition" || name == "--format" || name == "--jobs";
}

}  // namespace

std::string CheckToolUsage()
{
    std::string text(kUsage);
    for (const CheckExitCodeEntry &entry : kCheckExitCodes)
        text += "  " + std::to_string(static_cast<int>(entry.code)) + "  " + std::string(entry.meaning) + "\n";
    return text;
}

CheckToolParse ParseCheckToolOptions(const std::vector<std::string> &arguments)
{
    CheckToolOptions options;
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
        } else if (name == "--warnings-as-errors") {
            options.warningsAsErrors = true;
        } else if (name == "--quiet") {
            options.quiet = true;
        } else if (name == "--edition") {
            const auto edition = rms::ParseEdition(*value);
            if (!edition)
                return {std::nullopt, "unknown edition '" + *value + "' (use classic, remaster, patch or current)"};
            options.edition = *edition;
        } else if (name == "--format") {
            if (*value == "text")
                options.format = OutputFormat::Text;
            else if (*value == "gcc")
                options.format = OutputFormat::Gcc;
            else if (*value == "json")
                options.format = OutputFormat::Json;
            else if (*value == "report")
                options.format = OutputFormat::Report;
            else
                return {std::nullopt, "unknown format '" + *value + "' (use text, gcc, json or report)"};
        } else if (name == "--jobs") {
            unsigned jobs = 0;
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), jobs);
            if (error != std::errc() || end != value->data() + value->size() || jobs == 0 || jobs > 1024)
                return {std::nullopt, "--jobs needs a whole number from 1 to 1024, not '" + *value + "'"};
            options.jobs = jobs;
        } else {
            return {std::nullopt, "unknown option " + name};
        }
    }
    if (options.inputs.empty() && !options.help)
        return {std::nullopt, "no FILE or FOLDER given"};
    return {options, {}};
}
