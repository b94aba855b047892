// The language core on a 1 MiB script built from the sample scripts and a
// generated skeleton: lexing, and lexing + parsing + checking, against a
// baseline that only splits the same bytes at whitespace; formatting against
// the full check; re-lexing one
// edited line in the middle; and mapsmith-check on a folder of 200 scripts
// with one thread and with one per core.
// The ratios come after the table.
//
// The allocator is told to keep freed memory, so that each repetition times
// the work and not page faults on fresh memory, whose number would depend on
// what the allocator happened to learn from earlier blocks (the full check
// ran 3.4x or 13x the split from one run to the next). The full check is
// also timed as the editor runs it, handing freed memory back at once.

#include "base/CompactHeap.h"
#include "bench/RatioReporter.h"
#include "generator/SkeletonComposer.h"
#include "language/Checker.h"
#include "language/Formatter.h"
#include "language/Lexer.h"
#include "language/LineIndex.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kScriptSize = 1 << 20;
constexpr int kFolderScripts = 200;

std::string ReadSample(const char *name)
{
    std::ifstream in(std::string(LANGUAGE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The samples and a skeleton, repeated up to 1 MiB and cut at a line end.
const std::string &MiBScript()
{
    static const std::string script = [] {
        std::string skeleton;
        SkeletonComposer::Compose(GenerationSettings{}, [&](std::string_view chunk) { skeleton += chunk; });
        const std::string parts[] = {ReadSample("land.rms"), ReadSample("water.rms"), ReadSample("random.rms"),
                                     skeleton};
        std::string text;
        while (text.size() < kScriptSize)
            for (const std::string &part : parts)
                text += part + "\n";
        text.resize(text.rfind('\n', kScriptSize - 1) + 1);
        return text;
    }();
    return script;
}

bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void SplitBaseline(benchmark::State &state)
{
    const std::string &script = MiBScript();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> words;
    for (auto _ : state) {
        words.clear();
        words.reserve(script.size() / 6);
        const auto size = static_cast<std::uint32_t>(script.size());
        for (std::uint32_t pos = 0; pos < size;) {
            if (IsSpace(static_cast<unsigned char>(script[pos]))) {
                ++pos;
                continue;
            }
            const std::uint32_t start = pos;
            while (pos < size && !IsSpace(static_cast<unsigned char>(script[pos])))
                ++pos;
            words.emplace_back(start, pos);
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}

void Lex(benchmark::State &state)
{
    const std::string &script = MiBScript();
    for (auto _ : state)
        benchmark::DoNotOptimize(rms::Lexer::Lex(script));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}

// What the tokens and the tree of an analysis hold, in bytes: the parts of
// their arrays in use (reserved but untouched capacity takes no memory).
std::size_t AnalysisBytes(const rms::SyntaxTree &tree)
{
    return tree.lex.tokens.size() * sizeof(rms::Token) + tree.lex.lines.Bytes()
           + tree.lex.slashTokens.size() * sizeof(std::uint32_t)
           + tree.nodes.size() * sizeof(rms::Node) + tree.children.size() * sizeof(rms::NodeIndex)
           + tree.args.size() * sizeof(rms::Argument) + tree.definitions.size() * sizeof(rms::Definition)
           + tree.references.size() * sizeof(rms::Reference);
}

// Large blocks come from the heap and stay there when freed.
void KeepFreedMemory()
{
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

void LexParseCheck(benchmark::State &state)
{
    const std::string &script = MiBScript();
    std::size_t diagnostics = 0;
    std::size_t bytes = 0;
    std::size_t tokenBytes = 0;
    for (auto _ : state) {
        const rms::SyntaxTree tree = rms::Parser::Parse(script);
        const auto result = rms::Checker::Check(script, tree, {});
        diagnostics = result.size();
        bytes = AnalysisBytes(tree);
        tokenBytes = tree.lex.tokens.size() * sizeof(rms::Token) + tree.lex.lines.Bytes();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["diagnostics"] = static_cast<double>(diagnostics);
    state.counters["tree_bytes"] = static_cast<double>(bytes);
    state.counters["token_bytes"] = static_cast<double>(tokenBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}

void LexParseCheckFreshMemory(benchmark::State &state)
{
    UseCompactHeap();
    for (auto _ : state) {
        const rms::SyntaxTree tree = rms::Parser::Parse(MiBScript());
        benchmark::DoNotOptimize(rms::Checker::Check(MiBScript(), tree, {}).data());
    }
    KeepFreedMemory();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * MiBScript().size()));
}

// Formatting from the bytes: parsing, laying out and checking that the
// result reads the same.
void Format(benchmark::State &state)
{
    const std::string &script = MiBScript();
    for (auto _ : state) {
        const rms::FormatResult result = rms::Formatter::Format(script, {});
        if (result.Refused())
            state.SkipWithError(result.refusal.c_str());
        benchmark::DoNotOptimize(result.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}

// What the editor does after a keystroke: lex the one line again from the
// comment depth at its start.
void RelexMiddleLine(benchmark::State &state)
{
    const std::string &script = MiBScript();
    const rms::LineIndex lines(script);
    std::uint32_t line = lines.LineCount() / 2;
    while (lines.LineEnd(line) == lines.LineStart(line))
        ++line;
    std::vector<rms::Token> tokens;
    tokens.reserve(64);
    for (auto _ : state) {
        tokens.clear();
        const std::uint32_t depth =
            rms::Lexer::LexLines(
                script, lines.LineStart(line), lines.LineStart(line + 1), 0,
                [&](const rms::Token &t) { tokens.push_back(t); }, [](std::uint32_t) {});
        benchmark::DoNotOptimize(depth);
        benchmark::DoNotOptimize(tokens.data());
    }
}

const fs::path &ScriptFolder()
{
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / ("mapsmith-bench-language-" + std::to_string(::getpid()));
        fs::create_directories(path);
        const std::string parts[] = {ReadSample("land.rms"), ReadSample("water.rms"), ReadSample("random.rms")};
        for (int i = 0; i < kFolderScripts; ++i) {
            // About 50 KiB each: a real map with many objects.
            std::ofstream out(path / ("map" + std::to_string(i) + ".rms"), std::ios::binary);
            for (int r = 0; r < 10; ++r)
                out << parts[(i + r) % 3] << "\n";
        }
        return path;
    }();
    return folder;
}

void CheckFolder(benchmark::State &state, unsigned jobs)
{
    const std::string command = std::string(MAPSMITH_BUILD_DIR) + "/mapsmith-check --quiet --jobs="
                                + std::to_string(jobs) + " " + ScriptFolder().string() + " > /dev/null";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0)
            state.SkipWithError("mapsmith-check failed");
    }
}

void CheckFolderOneThread(benchmark::State &state)
{
    CheckFolder(state, 1);
}
void CheckFolderEveryCore(benchmark::State &state)
{
    CheckFolder(state, std::max(1u, std::thread::hardware_concurrency()));
}

BENCHMARK(SplitBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(Lex)->Unit(benchmark::kMillisecond);
BENCHMARK(LexParseCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(LexParseCheckFreshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(Format)->Unit(benchmark::kMillisecond);
BENCHMARK(RelexMiddleLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckFolderOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(CheckFolderEveryCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char **argv)
{
    KeepFreedMemory();
    const int status = RatioReporter::RunAndPrint(
        argc, argv,
        "Ratios (goals: the full check at most 4x the split; formatting at most 2x the full check;\n"
        "re-lexing a line under 50 us; the folder check faster on every core than on one)",
        {
            {"lex vs split", "Lex", "SplitBaseline"},
            {"lex + parse + check vs split", "LexParseCheck", "SplitBaseline"},
            {"the same handing memory back, as the editor", "LexParseCheckFreshMemory", "SplitBaseline"},
            {"format vs lex + parse + check", "Format", "LexParseCheck"},
            {"folder: one thread vs every core", "CheckFolderOneThread/iterations:5/real_time",
             "CheckFolderEveryCore/iterations:5/real_time"},
        });
    std::error_code ignored;
    fs::remove_all(ScriptFolder(), ignored);
    return status;
}
