// mapsmith-check: checks random map scripts from the command line, with the
// same checker as the editor, printing diagnostics for people, for editors'
// error lists or as JSON.

#include "language/Checker.h"
#include "tools/CheckExitCode.h"
#include "tools/CheckInputs.h"
#include "tools/CheckToolOptions.h"
#include "tools/CorpusReport.h"
#include "tools/DiagnosticPrinter.h"
#include "tools/StandardOutput.h"

#include <algorithm>
#include <clocale>
#include <langinfo.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::string_view kProgram = "mapsmith-check: ";

// What a worker hands to the main thread for one input; when readError is set, the other fields
// keep their defaults.
struct FileResult {
    std::string output;  // the rendered diagnostics
    std::optional<rms::Analysis> analysis;  // kept for --format=report
    DiagnosticCounts counts;
    std::string readError;
};

// Results are produced in any order by the workers and printed in input
// order by the main thread as soon as the next one is ready, so that output
// is the same on every run and memory holds only what waits to be printed.
class ResultQueue {
public:
    // One empty slot per input, so results are addressed by input index and the vector never
    // resizes while workers run.
    explicit ResultQueue(std::size_t count)
        : m_results(count)
    {
    }

    // Called once per index by the worker that checked it; the lock is dropped before notifying,
    // so the woken main thread can take it at once.
    void Put(std::size_t index, FileResult result)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_results[index] = std::move(result);
        }
        m_ready.notify_one();
    }

    // Blocks until index's result is in; resetting the moved-from slot frees it, so only results
    // still waiting for an earlier one stay held.
    FileResult Take(std::size_t index)
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return m_results[index].has_value(); });
        FileResult result = std::move(*m_results[index]);
        m_results[index].reset();
        return result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::optional<FileResult>> m_results;
};

// Colour only for text output on a terminal, unless NO_COLOR is non-empty or TERM is "dumb"; an
// empty NO_COLOR leaves colour on.
bool UseColour(const CheckToolOptions &options)
{
    if (options.format != OutputFormat::Text || !::isatty(STDOUT_FILENO))
        return false;
    const char *noColour = std::getenv("NO_COLOR");
    const char *term = std::getenv("TERM");
    return (!noColour || !*noColour) && !(term && std::string_view(term) == "dumb");
}

// Runs on a worker thread; all workers share the one printer and options.
FileResult CheckOne(const CheckInput &input, const CheckToolOptions &options, const DiagnosticPrinter &printer)
{
    FileResult result;
    ReadScript read = ReadInput(input);
    if (!read.bytes) {
        result.readError = read.error;
        return result;
    }
    rms::Analysis analysis = rms::Analysis::Run(std::move(*read.bytes), {options.edition, nullptr});
    result.counts = printer.Render(input.path, analysis.text, analysis.diagnostics, result.output);
    // Kept only for the report format, whose table is built on the main thread from it.
    if (options.format == OutputFormat::Report)
        result.analysis = std::move(analysis);
    return result;
}

// E.g. Plural(1, "file") is "1 file" and Plural(0, "error") is "0 errors".
std::string Plural(std::size_t n, std::string_view word)
{
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

int main(int argc, char **argv)
{
    StandardOutput::HoldIfClosed();
    const CheckToolParse parse = ParseCheckToolOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parse.options) {
        std::cerr << kProgram << parse.error << "\nTry 'mapsmith-check --help' for more information.\n";
        return static_cast<int>(CheckExitCode::BadCommandLine);
    }
    const CheckToolOptions &options = *parse.options;
    StandardOutput out;
    const auto outputFailed = [&out] {
        std::cerr << kProgram << out.Failure() << "\n";
        return static_cast<int>(CheckExitCode::OutputFailed);
    };
    if (options.help) {
        out.Write(CheckToolUsage());
        return out.Failed() ? outputFailed() : static_cast<int>(CheckExitCode::Clean);
    }

    const std::vector<CheckInput> inputs = CollectInputs(options.inputs);
    // Takes the character type from the environment so that nl_langinfo reports the user's code
    // set rather than the C locale's; only the exact name "UTF-8" counts.
    std::setlocale(LC_CTYPE, "");
    const TerminalEncoding encoding =
        std::string_view(nl_langinfo(CODESET)) == "UTF-8" ? TerminalEncoding::Utf8 : TerminalEncoding::Other;
    const DiagnosticPrinter printer(options.format, options.warningsAsErrors, options.quiet, UseColour(options),
                                    encoding);
    ResultQueue queue(inputs.size());
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0 when unknown, hence at least one.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more workers than inputs: with jobs 0 on 8 cores and 3 inputs, 3 threads start; with
    // no inputs none start and the loop below does nothing.
    const auto workers = static_cast<unsigned>(std::min<std::size_t>(options.jobs ? options.jobs : cores, inputs.size()));
    // Declared after everything the workers capture by reference, so the jthreads join before
    // those are destroyed.
    std::vector<std::jthread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // next++ hands each index to exactly one worker; each worker stops at the first index
            // past the end.
            for (std::size_t i = next++; i < inputs.size(); i = next++)
                queue.Put(i, CheckOne(inputs[i], options, printer));
        });
    }

    const bool json = options.format == OutputFormat::Json;
    DiagnosticCounts total;
    std::size_t checked = 0;
    std::size_t unreadable = 0;
    bool firstObject = true;
    CorpusReport report;
    if (json)
        out.Write("[\n");
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Waits for input i even when later ones are done, so output follows input order.
        const FileResult result = queue.Take(i);
        if (!result.readError.empty()) {
            std::cerr << kProgram << inputs[i].path << ": cannot be read (" << result.readError << ")\n";
            ++unreadable;
            report.AddUnreadable();
            continue;
        }
        ++checked;
        total += result.counts;
        if (result.analysis)
            report.Add(inputs[i].path, result.analysis->text, result.analysis->diagnostics, options.warningsAsErrors,
                       options.quiet);
        if (result.output.empty())
            continue;
        // The printer separates objects within one file; this adds the separator only between
        // files that printed something.
        if (json && !firstObject)
            out.Write(",\n");
        out.Write(result.output);
        firstObject = false;
    }
    if (json)
        out.Write(firstObject ? "]\n" : "\n]\n");
    if (options.format == OutputFormat::Report)
        out.Write(report.Text());

    std::string summary = std::string(kProgram) + Plural(checked, "file") + " checked: " + Plural(total.errors, "error")
                          + ", " + Plural(total.warnings, "warning") + ", " + Plural(total.notes, "note");
    if (unreadable)
        summary += "; " + Plural(unreadable, "file") + " could not be read";
    summary += "\n";
    if (!options.quiet) {
        // With JSON the summary goes to standard error, so standard output stays one JSON value.
        if (json)
            std::cerr << summary;
        else
            out.Write(summary);
    }
    // A failed output outranks an unreadable file, which outranks errors found.
    if (out.Failed())
        return outputFailed();
    if (unreadable)
        return static_cast<int>(CheckExitCode::Unreadable);
    return static_cast<int>(total.errors ? CheckExitCode::ErrorsFound : CheckExitCode::Clean);
}
