// The editor's preview runner makes previews on worker threads, and a stale
// run may still go while the newest starts; the preview tool makes several
// at once: previews at once must each give what one alone gives. The
// ThreadSanitizer build runs this to find races in the preview's shared
// state.
#include "generator/SkeletonComposer.h"
#include "preview/MapPreview.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace preview {
namespace {

    constexpr int kThreads = 3;

    // What a preview shows, as text to compare.
    std::string Preview(const std::string &script, std::uint64_t seed)
    {
        PreviewSettings settings;
        settings.side = 72;
        settings.players = 3;
        settings.seed = seed;
        settings.budgetMs = 600000;  // a slow thread must not make a map incomplete
        const PreviewResult r = MapPreview::Run(script, settings);
        std::string seen = std::to_string(r.side) + (r.timedOut ? " timed out\n" : "\n");
        seen.append(reinterpret_cast<const char *>(r.terrain.data()), r.terrain.size() * sizeof r.terrain[0]);
        seen.append(reinterpret_cast<const char *>(r.height.data()), r.height.size());
        for (const PlacedObject &o : r.objects)
            seen += o.name + " " + std::to_string(o.owner) + " " + std::to_string(o.pos.x) + "," + std::to_string(o.pos.y) + "\n";
        for (const PreviewProblem &p : r.problems)
            seen += p.message + "\n";
        return seen;
    }

    TEST(ConcurrentPreview, PreviewsAtOnceGiveWhatEachGivesAlone)
    {
        std::vector<std::string> scripts;
        for (const int flags : {0, 1}) {
            GenerationSettings settings;
            for (GenerationFlag flag : {&GenerationSettings::m_bStandardResources, &GenerationSettings::m_bWolves,
                                        &GenerationSettings::m_bFish, &GenerationSettings::m_bMixWater})
                settings.*flag = flags;
            std::string script;
            SkeletonComposer::Compose(settings, [&](std::string_view chunk) { script += chunk; });
            scripts.push_back(script);
        }
        const std::uint64_t seeds[] = {1, 7};
        std::vector<std::string> alone;
        for (const std::string &script : scripts)
            for (const std::uint64_t seed : seeds)
                alone.push_back(Preview(script, seed));

        std::vector<std::vector<std::string>> together(kThreads, std::vector<std::string>(alone.size()));
        {
            std::vector<std::jthread> threads;
            for (int t = 0; t < kThreads; ++t)
                threads.emplace_back([&, t] {
                    for (std::size_t i = 0; i < alone.size(); ++i) {
                        const std::size_t job = (i + static_cast<std::size_t>(t)) % alone.size();
                        together[t][job] = Preview(scripts[job / std::size(seeds)], seeds[job % std::size(seeds)]);
                    }
                });
        }
        for (int t = 0; t < kThreads; ++t)
            for (std::size_t job = 0; job < alone.size(); ++job)
                EXPECT_EQ(together[t][job], alone[job]) << "thread " << t << ", job " << job;
    }

}  // namespace
}  // namespace preview
