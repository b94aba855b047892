/*
 * Builds the checker's help text and turns its argument list into options. The shared walk splits
 * options from inputs and supplies values for --edition, --format and --jobs; the callback here
 * checks each name and value and fills the options, and its first non-empty return becomes the
 * parse error. After the walk, a command line without inputs fails unless help was asked for. The
 * help text's exit status lines come from the same table as the codes main returns.
 */
#include "tools/CheckToolOptions.h"

#include "tools/CheckExitCode.h"
#include "tools/CommandLineOptions.h"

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

}  // namespace

// The usage text ends with "Exit status:", followed by one line per row of kCheckExitCodes.
std::string CheckToolUsage()
{
    return std::string(kUsage) + ExitStatusLines(kCheckExitCodes);
}

CheckToolParse ParseCheckToolOptions(const std::vector<std::string> &arguments)
{
    CheckToolOptions options;
    // Only the three listed names get a value from the walk, so *option.value is read only in
    // their branches.
    const std::string error = WalkCommandLine(
        arguments, {"--edition", "--format", "--jobs"}, options.inputs, [&options](const GivenOption &option) {
            const std::string &name = option.name;
            // Help only sets a flag; later options are still checked, so a bad one fails the parse
            // even with --help.
            if (name == "-h" || name == "--help") {
                options.help = true;
            } else if (name == "--warnings-as-errors") {
                options.warningsAsErrors = true;
            } else if (name == "--quiet") {
                options.quiet = true;
            } else if (name == "--edition") {
                const auto edition = rms::ParseEdition(*option.value);
                if (!edition)
                    return "unknown edition '" + *option.value + "' (use classic, remaster, patch or current)";
                options.edition = *edition;
            } else if (name == "--format") {
                if (*option.value == "text")
                    options.format = OutputFormat::Text;
                else if (*option.value == "gcc")
                    options.format = OutputFormat::Gcc;
                else if (*option.value == "json")
                    options.format = OutputFormat::Json;
                else if (*option.value == "report")
                    options.format = OutputFormat::Report;
                else
                    return "unknown format '" + *option.value + "' (use text, gcc, json or report)";
            } else if (name == "--jobs") {
                // E.g. "8" gives 8, while "0", "1025", "4x" or "" give nothing and so an error.
                const auto jobs = WholeNumberIn(*option.value, 1, 1024);
                if (!jobs)
                    return "--jobs needs a whole number from 1 to 1024, not '" + *option.value + "'";
                options.jobs = *jobs;
            } else {
                // Any other name, including every short option but -h, ends the walk with this
                // message.
                return "unknown option " + name;
            }
            // An empty string means accepted; the walk goes on to the next argument.
            return std::string();
        });
    if (!error.empty())
        return {std::nullopt, error};
    // Help without inputs is accepted: main prints the usage before looking at inputs.
    if (options.inputs.empty() && !options.help)
        return {std::nullopt, "no FILE or FOLDER given"};
    return {options, {}};
}
