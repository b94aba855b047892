// The editor analyses each script window on a worker thread, and the language
// server on a thread of its own, while the interface thread completes and
// draws its outline: analyses at once over the shared tables must each give
// what one alone gives. The ThreadSanitizer build runs this to find races in
// the language core's shared state.
#include "language/AnalysisSummary.h"
#include "language/Checker.h"
#include "language/Completion.h"
#include "language/Outline.h"
#include "tests/language/DiagnosticText.h"
#include "tests/language/SampleScripts.h"
#include "tests/language/TreeDump.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rms {
namespace {

    constexpr int kThreads = 3;
    constexpr int kRounds = 2;

    // All that an analysis gives the editor and the server, as text to compare.
    std::string Analyse(const std::string &script, Edition edition)
    {
        CheckOptions options;
        options.edition = edition;
        Analysis analysis = Analysis::Run(script, options);
        std::string seen = DescribeDiagnostics(analysis.text, analysis.diagnostics) + DumpTree(analysis.text, analysis.tree);
        for (const OutlineItem &item : Outline::Build(analysis.text, analysis.tree))
            seen += item.label + " " + item.detail + "\n";
        for (std::uint32_t offset = 0; offset < analysis.text.size(); offset += 97)
            for (const CompletionItem &item : Completion::At(analysis.text, analysis.tree, offset, edition).items)
                seen += item.label + "\n";
        const AnalysisSummary summary = AnalysisSummary::Of(std::move(analysis));
        seen += std::to_string(summary.diagnostics.size()) + " " + std::to_string(summary.ownNames.size()) + "\n";
        return seen;
    }

    TEST(ConcurrentAnalysis, AnalysesAtOnceGiveWhatEachGivesAlone)
    {
        struct Job {
            std::string script;
            Edition edition;
        };
        std::vector<Job> jobs;
        for (const char *name : {"land.rms", "random.rms", "water.rms"}) {
            const std::string script = ReadSample(name);
            ASSERT_FALSE(script.empty()) << name;
            jobs.push_back({script, Edition::Current});
            jobs.push_back({script, Edition::Classic});
        }
        std::vector<std::string> alone;
        for (const Job &job : jobs)
            alone.push_back(Analyse(job.script, job.edition));

        // Each thread starts at another job, so that different scripts and
        // editions meet in the core at the same time.
        std::vector<std::vector<std::string>> together(kThreads, std::vector<std::string>(jobs.size()));
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&, t] {
                    for (int round = 0; round < kRounds; ++round)
                        for (std::size_t i = 0; i < jobs.size(); ++i) {
                            const std::size_t job = (i + static_cast<std::size_t>(t)) % jobs.size();
                            together[t][job] = Analyse(jobs[job].script, jobs[job].edition);
                        }
                });
        }
        for (int t = 0; t < kThreads; ++t)
            for (std::size_t job = 0; job < jobs.size(); ++job)
                EXPECT_EQ(together[t][job], alone[job]) << "thread " << t << ", job " << job;
    }

}  // namespace
}  // namespace rms
