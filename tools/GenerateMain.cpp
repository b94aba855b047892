// mapsmith-generate: writes a skeleton random map script from the command
// line, through the same writer as the editor's Generate command.

#include "generator/GenerateMessages.h"
#include "generator/SkeletonFileWriter.h"
#include "tools/GenerateCommandLine.h"
#include "tools/GenerateExitCode.h"
#include "tools/GenerateUsage.h"
#include "tools/ScriptNameText.h"

#include "base/WriteAll.h"

#include <clocale>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kProgram = "mapsmith-generate: ";

struct OutputError {
    int error;
};

int Exit(GenerateExitCode code)
{
    return static_cast<int>(code);
}

void WriteToStandardOutput(std::string_view bytes)
{
    if (const int error = WriteAll(STDOUT_FILENO, bytes); error != 0)
        throw OutputError{error};
}

// Help, lists and scripts alike: a full disk or a closed output is a failure.
int ReportingOutputErrors(const std::function<void()> &write)
{
    try {
        write();
    } catch (const OutputError &failure) {
        std::cerr << kProgram << "writing to standard output failed (" << std::strerror(failure.error) << ")\n";
        return Exit(GenerateExitCode::WriteFailed);
    }
    return Exit(GenerateExitCode::Done);
}

// The program's own message, then what the system adds to it.
std::string Detail(const SkeletonWriteResult &result)
{
    switch (result.outcome) {
    case SkeletonWriteOutcome::Exists:
        return result.fullPath;
    case SkeletonWriteOutcome::CannotCreate:
        return result.fullPath + ": " + std::strerror(result.error);
    case SkeletonWriteOutcome::WriteFailed:
        return std::strerror(result.error);
    case SkeletonWriteOutcome::Written:
        break;
    }
    return {};
}

GenerateExitCode ExitCodeFor(SkeletonWriteOutcome outcome)
{
    switch (outcome) {
    case SkeletonWriteOutcome::Written:
        return GenerateExitCode::Done;
    case SkeletonWriteOutcome::Exists:
        return GenerateExitCode::Exists;
    case SkeletonWriteOutcome::CannotCreate:
        return GenerateExitCode::CannotCreate;
    case SkeletonWriteOutcome::WriteFailed:
        return GenerateExitCode::WriteFailed;
    }
    return GenerateExitCode::WriteFailed;
}

int WriteScriptFile(const GenerationSettings &settings, const std::string &fileName)
{
    const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(settings, fileName);
    if (result.outcome != SkeletonWriteOutcome::Written)
        std::cerr << kProgram << GenerateMessageFor(result) << " (" << Detail(result) << ")\n";
    return Exit(ExitCodeFor(result.outcome));
}

int WriteScript(const GenerateRequest &request)
{
    // The file keeps the name as typed; the script's first line gets it in
    // the script's code page.
    const std::string fileName = SkeletonFileWriter::FileNameFor(request.settings);
    const auto text = ScriptNameText(request.settings.m_strFileName);
    if (const auto *problem = std::get_if<ScriptNameProblem>(&text)) {
        std::cerr << kProgram << "the name '" << request.settings.m_strFileName << "' "
                  << (*problem == ScriptNameProblem::NotInLocaleEncoding
                          ? "is not valid text in the locale's character encoding"
                          : "has characters that the script's 8-bit code page cannot hold")
                  << "; nothing was written\n";
        return Exit(GenerateExitCode::BadCommandLine);
    }
    GenerationSettings settings = request.settings;
    settings.m_strFileName = std::get<std::string>(text);
    if (request.output == GenerateOutput::StandardOutput)
        return ReportingOutputErrors([&] { SkeletonFileWriter::WriteTo(settings, WriteToStandardOutput); });
    return WriteScriptFile(settings, fileName);
}

}  // namespace

int main(int argc, char *argv[])
{
    // A file-size limit must fail the write, so the partial file is removed,
    // instead of ending the program with the file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // NAME is read in the user's character encoding.
    std::setlocale(LC_CTYPE, "");

    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto parsed = GenerateCommandLine::Parse(arguments);
    if (const auto *error = std::get_if<CommandLineError>(&parsed)) {
        std::cerr << kProgram << error->message << '\n';
        return Exit(GenerateExitCode::BadCommandLine);
    }

    const GenerateRequest &request = std::get<GenerateRequest>(parsed);
    switch (request.action) {
    case GenerateAction::ShowHelp:
        return ReportingOutputErrors([] { WriteToStandardOutput(HelpText()); });
    case GenerateAction::ShowLists:
        return ReportingOutputErrors([] { WriteToStandardOutput(ListsText()); });
    case GenerateAction::Write:
        break;
    }
    return WriteScript(request);
}
