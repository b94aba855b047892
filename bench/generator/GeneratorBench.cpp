// Composing and writing the default skeleton script, each against a baseline
// that moves the same bytes without composing: one copy of the finished text,
// the same chunks appended to a string (what the receiver of
// ComposeIntoString does by itself), and a plain write of the finished file.
// The ratios come after the table.

#include "bench/RatioReporter.h"
#include "generator/GenerationSettings.h"
#include "generator/SkeletonComposer.h"
#include "generator/SkeletonFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Collects every chunk Compose hands its receiver into one string; the benchmarks use its size to
// reserve capacity and to count bytes processed.
std::string ComposedText(const GenerationSettings &settings)
{
    std::string text;
    SkeletonComposer::Compose(settings, [&](std::string_view chunk) { text.append(chunk); });
    return text;
}

// Gathers the bytes SkeletonFileWriter::WriteTo produces into one string, which WriteBaseline
// writes as its file and WriteFile uses only for its byte count.
std::string CrLfText(const GenerationSettings &settings)
{
    std::string text;
    SkeletonFileWriter::WriteTo(settings, [&](std::string_view chunk) { text.append(chunk); });
    return text;
}

// Where the file benchmarks write; removed at the end.
const std::filesystem::path &BenchFolder()
{
    // Made once, on first use, as a function-local static, so every file benchmark and main's
    // cleanup share one folder; mkdtemp fills in the XXXXXX inside pattern's own buffer, and a
    // failure aborts the whole run.
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "mapsmith-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void CopyBaseline(benchmark::State &state)
{
    const std::string script = ComposedText(GenerationSettings{});
    std::string copy;
    // Reserved before the loop so assign only copies bytes and never allocates inside the timed
    // part.
    copy.reserve(script.size());
    for (auto _ : state) {
        copy.assign(script);
        // DoNotOptimize and ClobberMemory keep the compiler from dropping the copy as an unused
        // result.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}

// The receiver's own share of ComposeIntoString: appending the same chunks,
// already made, to one string.
void AppendChunksBaseline(benchmark::State &state)
{
    // The chunks are made once, outside the loop, so the timed part holds only the receiver's
    // appending and no composing.
    std::vector<std::string> chunks;
    SkeletonComposer::Compose(GenerationSettings{}, [&](std::string_view chunk) { chunks.emplace_back(chunk); });
    std::string text;
    text.reserve(ComposedText(GenerationSettings{}).size());
    for (auto _ : state) {
        text.clear();
        for (const std::string &chunk : chunks)
            text.append(chunk);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void ComposeIntoNullReceiver(benchmark::State &state)
{
    const GenerationSettings settings;
    // Taken from a separate composition beforehand, since the null receiver below keeps nothing to
    // count.
    const std::size_t size = ComposedText(settings).size();
    for (auto _ : state)
        SkeletonComposer::Compose(settings, [](std::string_view chunk) { benchmark::DoNotOptimize(chunk.data()); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void ComposeIntoString(benchmark::State &state)
{
    const GenerationSettings settings;
    std::string text;
    text.reserve(ComposedText(settings).size());
    for (auto _ : state) {
        // clear keeps the reserved capacity, so each iteration starts from an empty string without
        // reallocating.
        text.clear();
        SkeletonComposer::Compose(settings, [&](std::string_view chunk) { text.append(chunk); });
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Creates, writes, syncs and closes the finished file the way the writer does.
void WriteBaseline(benchmark::State &state)
{
    const std::string bytes = CrLfText(GenerationSettings{});
    const std::string path = (BenchFolder() / "Baseline.rms").string();
    for (auto _ : state) {
        // O_EXCL makes open fail if the file exists, so the unlink after each iteration is
        // required; a leftover file turns the run into a SkipWithError.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
            state.SkipWithError("baseline write failed");
            break;
        }
        ::close(fd);
        // Removal is done with timing paused, so only create, write, sync and close count.
        state.PauseTiming();
        ::unlink(path.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void WriteFile(benchmark::State &state)
{
    GenerationSettings settings;
    settings.m_strFileName = (BenchFolder() / "Generated").string();
    const std::size_t size = CrLfText(settings).size();
    for (auto _ : state) {
        // Any outcome other than Written stops the benchmark with an error; the path to remove is
        // taken from the result rather than built here, and is unlinked untimed.
        const SkeletonWriteResult result = SkeletonFileWriter::WriteFile(settings);
        if (result.outcome != SkeletonWriteOutcome::Written) {
            state.SkipWithError("write failed");
            break;
        }
        state.PauseTiming();
        ::unlink(result.fullPath.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

BENCHMARK(CopyBaseline);
BENCHMARK(AppendChunksBaseline);
BENCHMARK(ComposeIntoNullReceiver);
BENCHMARK(ComposeIntoString);
BENCHMARK(WriteBaseline);
BENCHMARK(WriteFile);

}  // namespace

int main(int argc, char **argv)
{
    // Each entry pairs a measured benchmark with its baseline by registered name; a ratio line
    // appears only when both of them ran.
    const int status = RatioReporter::RunAndPrint(
        argc, argv, "Ratios (goal for composing: at most 2x the copy of its output)",
        {
            {"compose into a null receiver vs copy", "ComposeIntoNullReceiver", "CopyBaseline"},
            {"compose into one string vs copy", "ComposeIntoString", "CopyBaseline"},
            {"compose into one string vs appending", "ComposeIntoString", "AppendChunksBaseline"},
            {"write the file vs plain write", "WriteFile", "WriteBaseline"},
        });
    // The error_code overload keeps a cleanup failure from throwing, and the benchmarks' status is
    // returned either way; if no file benchmark ran, BenchFolder creates the folder here just
    // before it is removed.
    std::error_code ignored;
    std::filesystem::remove_all(BenchFolder(), ignored);
    return status;
}
