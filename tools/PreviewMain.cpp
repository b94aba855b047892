// mapsmith-preview: draws the map a script makes, and prints its figures.

#include "language/Diagnostic.h"
#include "preview/MapPreview.h"
#include "preview/PreviewStats.h"
#include "render/MapRenderer.h"
#include "tools/PreviewExitCode.h"
#include "tools/PreviewJson.h"
#include "tools/PreviewOptions.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

constexpr std::string_view kProgram = "mapsmith-preview: ";

struct Job {
    Job(QString scriptPath, QString picturePath)
        : script(std::move(scriptPath))
        , picture(std::move(picturePath))
    {
    }
    QString script;
    QString picture;
    bool unreadable = false;
    bool unwritable = false;
    std::string failure;
    preview::PreviewResult result;
};

std::optional<std::string> ReadBytes(const QString &path)
{
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

void Run(Job &job, const PreviewOptions &options)
{
    const QFileInfo info(job.script);
    const auto bytes = info.isFile() ? ReadBytes(job.script) : std::nullopt;
    if (!bytes) {
        job.unreadable = true;
        job.failure = "cannot read " + job.script.toStdString();
        return;
    }
    job.result = preview::MapPreview::Run(*bytes, options.settings);
    RenderOptions render;
    render.shape = options.square ? MapShape::Square : MapShape::Diamond;
    render.tilePixels = std::max(2.0, 800.0 / job.result.side);
    const QImage picture = MapRenderer::Render(job.result, render);
    QSaveFile file(job.picture);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) {
        job.unwritable = true;
        job.failure = "cannot write " + job.picture.toStdString() + " (" + file.errorString().toStdString() + ")";
    }
}

QString PictureBeside(const QFileInfo &script, const QString &folder)
{
    return QDir(folder.isEmpty() ? script.absolutePath() : folder).filePath(script.completeBaseName() + ".png");
}

void Report(const Job &job)
{
    for (const preview::PreviewProblem &p : job.result.problems)
        std::cerr << job.script.toStdString() << ":" << p.source.line + 1 << ": "
                  << rms::SeverityName(p.severity) << ": " << p.message << "\n";
    if (!job.failure.empty())
        std::cerr << kProgram << job.failure << "\n";
}

}  // namespace

int main(int argc, char *argv[])
{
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
    if (options.help) {
        std::cout << PreviewCommandLine::Usage();
        return static_cast<int>(PreviewExitCode::Fine);
    }

    const QString input = QString::fromLocal8Bit(options.input.c_str());
    const QString output = QString::fromLocal8Bit(options.output.c_str());
    std::vector<Job> jobs;
    const bool folder = QFileInfo(input).isDir();
    if (folder) {
        const QDir dir(input);
        if (!dir.isReadable()) {
            std::cerr << kProgram << "cannot read the folder " << options.input << "\n";
            return static_cast<int>(PreviewExitCode::Unreadable);
        }
        if (!output.isEmpty() && !QDir().mkpath(output)) {
            std::cerr << kProgram << "cannot make the folder " << options.output << "\n";
            return static_cast<int>(PreviewExitCode::Unreadable);
        }
        for (const QFileInfo &script : dir.entryInfoList({"*.rms", "*.RMS"}, QDir::Files, QDir::Name))
            jobs.emplace_back(script.filePath(), PictureBeside(script, output));
    } else {
        jobs.emplace_back(input, output.isEmpty() ? PictureBeside(QFileInfo(input), {}) : output);
    }

    // Scripts are independent: preview them on all cores.
    std::atomic<std::size_t> next = 0;
    const unsigned workers = std::max(1u, std::min<unsigned>(std::thread::hardware_concurrency(),
                                                             static_cast<unsigned>(jobs.size())));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < jobs.size(); i = next++)
                Run(jobs[i], options);
        });
    for (std::thread &t : threads)
        t.join();

    PreviewExitCode code = PreviewExitCode::Fine;
    nlohmann::json stats = nlohmann::json::array();
    for (const Job &job : jobs) {
        Report(job);
        if (job.unreadable || job.unwritable)
            code = PreviewExitCode::Unreadable;
        else if (job.result.HasErrors() && code == PreviewExitCode::Fine)
            code = PreviewExitCode::Errors;
        if (options.stats && !job.unreadable) {
            nlohmann::json one = PreviewJson::Of(preview::PreviewStats::Of(job.result));
            if (folder)
                one["file"] = QFileInfo(job.script).fileName().toStdString();
            stats.push_back(one);
        }
    }
    if (options.stats)
        std::cout << (folder ? stats : stats.empty() ? nlohmann::json::object()
                                                     : stats[0])
                         .dump(2)
                  << "\n";
    return static_cast<int>(code);
}
