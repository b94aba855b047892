// The driver of every fuzz target: runs each file of the seed corpus (the
// files of one or more folders), then a number of inputs made from them by
// small deterministic mutations (the same on every run, so a failure is
// repeatable), and names what it was running when a property breaks.
#include "fuzz/FuzzTarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Mutations run after every seed. main refuses a negative count from --mutations.
constexpr int kMutations = 20000;  // unless --mutations says otherwise
// Mutate trims to this size, so splices and insertions cannot make inputs grow without bound.
constexpr std::size_t kMaxInput = 4096;

using Bytes = std::vector<std::uint8_t>;

// Bytes that mean something to the parsers under test.
constexpr char kTokens[] = "[]()\",=;#%@\\\n\r\t \0\xff\xc3";

// What FuzzFail names as the input's origin. It is set before each FuzzOne call and reads "(none)"
// before the first.
std::string current = "(none)";

// An xorshift generator with shifts of 13, 7 and 17 and a fixed non-zero start, so every run draws
// the same sequence. A zero state would stay zero.
class Random {
public:
    std::uint64_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // A bound of 0 gives 0 rather than dividing by zero.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(Next() % bound); }

private:
    std::uint64_t m_state = 0x9e3779b97f4a7c15ull;
};

void Mutate(Bytes &input, const std::vector<Bytes> &corpus, Random &random)
{
    // Each input gets one to four edits.
    const int steps = 1 + static_cast<int>(random.Below(4));
    for (int step = 0; step < steps; ++step) {
        // at runs from 0 to size inclusive, so an insertion can append and a truncation can keep
        // everything.
        const std::size_t at = random.Below(input.size() + 1);
        switch (random.Below(5)) {
        case 0:
            if (!input.empty())
                input[random.Below(input.size())] ^= static_cast<std::uint8_t>(1u << random.Below(8));
            break;
        case 1:
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                         static_cast<std::uint8_t>(kTokens[random.Below(sizeof kTokens - 1)]));
            break;
        case 2:
            if (!input.empty())
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(random.Below(input.size())));
            break;
        case 3: {
            // A piece of another seed spliced in.
            const Bytes &other = corpus[random.Below(corpus.size())];
            const std::size_t from = random.Below(other.size() + 1);
            // length is at most what remains after from, so the range stays inside the other seed.
            // An empty seed splices nothing. main guarantees that corpus is not empty.
            const std::size_t length = random.Below(other.size() - from + 1);
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                         other.begin() + static_cast<std::ptrdiff_t>(from + length));
            break;
        }
        default:
            // Truncates at at. When at equals the size, the input is unchanged.
            input.resize(at);
        }
    }
    if (input.size() > kMaxInput)
        input.resize(kMaxInput);
}

}  // namespace

void FuzzFail(const char *property)
{
    std::fprintf(stderr, "fuzz: %s does not hold for %s\n", property, current.c_str());
    // abort rather than exit, so the failure stops the process the way a crash does.
    std::abort();
}

int main(int argc, char **argv)
{
    int mutations = kMutations;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A trailing --mutations with no value is taken as a folder. atoi gives 0 for text that is
        // not a number.
        if (argument == "--mutations" && i + 1 < argc)
            mutations = std::atoi(argv[++i]);
        else
            folders.emplace_back(argument);
    }
    if (folders.empty() || mutations < 0) {
        std::fprintf(stderr, "usage: %s [--mutations N] CORPUS-FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto &folder : folders) {
        std::vector<std::filesystem::path> inFolder;
        // A folder that cannot be opened throws filesystem_error, which ends the run.
        for (const auto &entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file())
                inFolder.push_back(entry.path());
        }
        // Directory order is unspecified. Sorting fixes the seed order, and through it every
        // mutation's seed.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    std::vector<Bytes> corpus;
    for (const auto &file : files) {
        std::ifstream in(file, std::ios::binary);
        // An unreadable file gives an empty seed, which is still run.
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        current = file.string();
        FuzzOne(corpus.back().data(), corpus.back().size());
    }
    // Checked after the seeds run, because Mutate and the seed choice below index into the corpus.
    if (corpus.empty()) {
        std::fprintf(stderr, "fuzz: no seeds in the corpus folders\n");
        return 2;
    }

    Random random;
    for (int i = 0; i < mutations; ++i) {
        // corpus and files were filled one per file in the same order, so seed indexes both.
        const std::size_t seed = random.Below(corpus.size());
        Bytes input = corpus[seed];
        Mutate(input, corpus, random);
        // The sequence is the same on every run, so running again with the same folders and
        // --mutations i+1 reproduces mutation i.
        current = "mutation " + std::to_string(i) + " of " + files[seed].filename().string();
        FuzzOne(input.data(), input.size());
    }
    std::printf("%zu seeds and %d mutations passed\n", corpus.size(), mutations);
    return 0;
}
