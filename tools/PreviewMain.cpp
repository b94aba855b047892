// mapsmith-preview: draws the map a script makes, and prints its figures.

#include "language/Diagnostic.h"
#include "preview/MapPreview.h"
#include "preview/PreviewStats.h"
#include "render/MapRenderer.h"
#include "tools/PreviewExitCode.h"
#include "tools/PreviewJson.h"
#include "tools/PreviewOptions.h"
#include "base/ScriptFileReader.h"
#include "tools/StandardOutput.h"
#include "tools/WholeFileWriter.h"

#include <QBuffer>
#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The prefix of every message this program writes to standard error.
constexpr std::string_view kProgram = "mapsmith-preview: ";

// Names of scripts, folders and pictures are bytes, whatever their encoding.
struct Job {
    Job(fs::path scriptPath, fs::path picturePath)
        : script(std::move(scriptPath))
        , picture(std::move(picturePath))
    {
    }
    fs::path script;
    fs::path picture;
    // The script could not be read. No result exists, and the job is left out of the figures.
    bool unreadable = false;
    // The picture could not be made or written. The preview result is kept, so the figures still
    // include this job.
    bool unwritable = false;
    // The message Report prints; it stays empty when the job went through.
    std::string failure;
    preview::PreviewResult result;
};

// Reads the script, previews it, renders the map to a PNG in memory, then writes the file in one
// piece. Each failure sets one flag plus a message. It writes to no job but its own, so workers
// can run different jobs at the same time.
void Run(Job &job, const PreviewOptions &options)
{
    const ReadScript read = ScriptFileReader::Read(job.script);
    if (!read.bytes) {
        job.unreadable = true;
        job.failure = "cannot read " + job.script.string() + " (" + read.error + ")";
        return;
    }
    job.result = preview::MapPreview::Run(*read.bytes, options.settings);
    RenderOptions render;
    render.shape = options.square ? MapShape::Square : MapShape::Diamond;
    // Aims for a picture about 800 pixels across, with at least 2 pixels per tile. Side 200 gives
    // 4 pixels, while side 480 would give 1.67 and is raised to 2.
    render.tilePixels = std::max(2.0, 800.0 / job.result.side);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // An empty string from WholeFileWriter::Write means the file was written. A failed PNG
    // encoding never reaches the writer and gets a fixed message instead.
    const std::string failure =
        MapRenderer::Render(job.result, render).save(&buffer, "PNG")
            ? WholeFileWriter::Write(job.picture, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))
            : "the picture could not be made";
    if (!failure.empty()) {
        job.unwritable = true;
        job.failure = "cannot write " + job.picture.string() + " (" + failure + ")";
    }
}

fs::path PictureBeside(const fs::path &script, const fs::path &folder)
{
    // With no folder given, the picture goes beside the script: maps/a.rms gives maps/a.png, or
    // out/a.png when the folder is out. stem() returns a copy, so concat leaves the script path as
    // it is.
    fs::path picture = folder.empty() ? script.parent_path() : folder;
    return picture / script.stem().concat(".png");
}

// The scripts of a folder, in name order, or why it cannot be listed.
std::string ScriptsIn(const fs::path &folder, std::vector<fs::path> &scripts)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // The loop stops at the first error. The message returned then makes main give up on the whole
    // folder.
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const fs::path extension = it->path().extension();
        std::error_code typeError;
        // Only the extensions ".rms" and ".RMS" match. Passing typeError makes a failed type check
        // count as "not a file" instead of throwing.
        if ((extension == ".rms" || extension == ".RMS") && it->is_regular_file(typeError))
            scripts.push_back(it->path());
    }
    // Sorting makes the order of jobs, reports and figures independent of the order the directory
    // lists its entries in.
    std::sort(scripts.begin(), scripts.end());
    return error ? error.message() : std::string();
}

void Report(const Job &job)
{
    for (const preview::PreviewProblem &p : job.result.problems)
        std::cerr << job.script.string() << ":" << p.source.line + 1 << ": " << rms::SeverityName(p.severity) << ": "
                  << p.message << "\n";
    if (!job.failure.empty())
        std::cerr << kProgram << job.failure << "\n";
}

int OutputFailed(const StandardOutput &out)
{
    std::cerr << kProgram << out.Failure() << "\n";
    return static_cast<int>(PreviewExitCode::OutputFailed);
}

}  // namespace

int main(int argc, char *argv[])
{
    StandardOutput::HoldIfClosed();
    // Qt needs a platform plugin. "offscreen" lets rendering run without a display, and a platform
    // the user already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const PreviewOptionsResult parsed = PreviewCommandLine::Parse(arguments);
    if (!parsed.options) {
        std::cerr << kProgram << parsed.error << "\nTry 'mapsmith-preview --help'.\n";
        return static_cast<int>(PreviewExitCode::BadUsage);
    }
    const PreviewOptions &options = *parsed.options;
    StandardOutput out;
    if (options.help) {
        out.Write(PreviewCommandLine::Usage());
        // With --help the script is not needed, since Parse returns early for it.
        return out.Failed() ? OutputFailed(out) : static_cast<int>(PreviewExitCode::Fine);
    }

    const fs::path input = options.input;
    const fs::path output = options.output;
    std::vector<Job> jobs;
    std::error_code typeError;
    // A path whose type cannot be checked counts as no folder and is tried as a single script.
    const bool folder = fs::is_directory(input, typeError);
    if (folder) {
        std::vector<fs::path> scripts;
        if (const std::string failure = ScriptsIn(input, scripts); !failure.empty()) {
            std::cerr << kProgram << "cannot read the folder " << options.input << " (" << failure << ")\n";
            return static_cast<int>(PreviewExitCode::Unreadable);
        }
        std::error_code madeError;
        // create_directories returns false when the folder already exists, so is_directory
        // decides. When the path is neither made nor an existing folder, the error's text is
        // shown, or the ENOTDIR text when no error was set.
        if (!output.empty() && !fs::create_directories(output, madeError) && !fs::is_directory(output, typeError)) {
            std::cerr << kProgram << "cannot make the folder " << options.output << " ("
                      << (madeError ? madeError.message() : std::strerror(ENOTDIR)) << ")\n";
            return static_cast<int>(PreviewExitCode::Unreadable);
        }
        for (const fs::path &script : scripts)
            jobs.emplace_back(script, PictureBeside(script, output));
    } else {
        // For a single script, -o names the picture file itself rather than a folder.
        jobs.emplace_back(input, output.empty() ? PictureBeside(input, {}) : output);
    }

    // Scripts are independent: preview them on all cores.
    std::atomic<std::size_t> next = 0;
    // There is at least one worker and no more than there are jobs; hardware_concurrency may
    // report 0. Example: 8 cores and 3 scripts give 3 threads, and an empty folder gives one
    // thread that finds nothing to do.
    const unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                             static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // Each worker takes the next index from the shared atomic counter, so every job is run
            // by exactly one thread.
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                Run(jobs[i], options);
        });
    for (std::thread &t : threads)
        t.join();

    // Unreadable outranks Errors. Any unreadable or unwritable job sets it, even after an earlier
    // Errors, while Errors only replaces Fine.
    PreviewExitCode code = PreviewExitCode::Fine;
    nlohmann::json stats = nlohmann::json::array();
    for (const Job &job : jobs) {
        Report(job);
        if (job.unreadable || job.unwritable)
            code = PreviewExitCode::Unreadable;
        else if (job.result.HasErrors() && code == PreviewExitCode::Fine)
            code = PreviewExitCode::Errors;
        // Jobs whose picture failed still have a result, so only unreadable ones are skipped.
        if (options.stats && !job.unreadable) {
            nlohmann::json one = PreviewJson::Of(preview::PreviewStats::Of(job.result),
                                                 options.landMask ? LandMask::Include : LandMask::Leave);
            if (folder)
                one["file"] = job.script.filename().string();
            stats.push_back(one);
        }
    }
    // A name that is not UTF-8 shows its odd bytes as U+FFFD in the figures.
    if (options.stats)
        out.Write((folder ? stats : stats.empty() ? nlohmann::json::object()
                                                  : stats[0])
                      .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
                  + "\n");
    // A failed write to standard output takes precedence over the exit code the previews earned.
    return out.Failed() ? OutputFailed(out) : static_cast<int>(code);
}
