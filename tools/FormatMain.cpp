// mapsmith-format: lays out random map scripts from the command line with
// the same formatter as the editor and the language server, rewriting each
// file whole or, with --check, listing those that would change.

#include "language/Formatter.h"
#include "tools/CheckInputs.h"
#include "tools/FileReplacer.h"
#include "tools/FormatExitCode.h"
#include "tools/FormatToolOptions.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace {

constexpr std::string_view kProgram = "mapsmith-format: ";

enum class Outcome {
    Unchanged,
    Changed,  // formatted, or with --check: would be
    Failed,
};

void Fail(const std::string &path, const std::string &why)
{
    std::cout.flush();
    std::cerr << kProgram << path << ": " << why << "\n";
}

Outcome FormatOne(const CheckInput &input, const FormatToolOptions &options)
{
    // Taken before reading, so that a change made meanwhile is noticed.
    std::optional<FileReplacer> replacer;
    if (!input.standardInput && input.error.empty()) {
        replacer.emplace(input.path);
        if (replacer->StatError() != 0) {
            Fail(input.path, "cannot be read (" + std::string(std::strerror(replacer->StatError())) + ")");
            return Outcome::Failed;
        }
        // Reading a pipe or a device could wait for ever, and it cannot be replaced.
        if (!replacer->IsRegularFile()) {
            Fail(input.path, "left unchanged: not a regular file");
            return Outcome::Failed;
        }
    }
    ReadScript read = ReadInput(input);
    if (!read.bytes) {
        Fail(input.path, "cannot be read (" + read.error + ")");
        return Outcome::Failed;
    }
    const rms::FormatResult result = rms::Formatter::Format(*read.bytes, options.format);
    if (input.standardInput && !options.check)
        std::cout << result.text;
    if (result.Refused()) {
        Fail(input.path, "left unchanged: " + result.refusal);
        return Outcome::Failed;
    }
    if (result.text == *read.bytes)
        return Outcome::Unchanged;
    if (options.check) {
        std::cout << input.path << "\n";
        return Outcome::Changed;
    }
    if (replacer) {
        if (const std::string error = replacer->Replace(result.text); !error.empty()) {
            Fail(input.path, "cannot be written (" + error + "); it is unchanged");
            return Outcome::Failed;
        }
    }
    return Outcome::Changed;
}

}  // namespace

int main(int argc, char **argv)
{
    const FormatToolParse parse = ParseFormatToolOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parse.options) {
        std::cerr << kProgram << parse.error << "\nTry 'mapsmith-format --help' for more information.\n";
        return static_cast<int>(FormatExitCode::BadCommandLine);
    }
    const FormatToolOptions &options = *parse.options;
    if (options.help) {
        std::cout << FormatToolUsage();
        return static_cast<int>(FormatExitCode::Clean);
    }
    // A file-size limit then fails the write instead of ending the program
    // with the temporary file half written.
    std::signal(SIGXFSZ, SIG_IGN);

    bool changed = false;
    bool failed = false;
    for (const CheckInput &input : CollectInputs(options.inputs)) {
        const Outcome outcome = FormatOne(input, options);
        changed = changed || outcome == Outcome::Changed;
        failed = failed || outcome == Outcome::Failed;
    }
    std::cout.flush();
    if (!std::cout)
        failed = true;
    if (failed)
        return static_cast<int>(FormatExitCode::Failed);
    return static_cast<int>(options.check && changed ? FormatExitCode::WouldChange : FormatExitCode::Clean);
}
