#pragma once

#include "language/Checker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lsp {

// Analyses scripts on a thread of its own, a short pause after their last
// change, so that typing stays responsive. A change to a script whose
// analysis is running cancels that run; only the newest text is analysed.
class AnalysisWorker {
public:
    using Done = std::function<void(const std::string &uri, std::uint64_t generation,
                                    std::shared_ptr<const rms::Analysis> analysis)>;

    AnalysisWorker(Done done, std::chrono::milliseconds pause);
    ~AnalysisWorker();
    AnalysisWorker(const AnalysisWorker &) = delete;
    AnalysisWorker &operator=(const AnalysisWorker &) = delete;

    enum class When {
        AfterPause,
        Now
    };

    void SetPause(std::chrono::milliseconds pause);
    void Schedule(const std::string &uri, std::uint64_t generation, std::string text,
                  rms::Edition edition, When when = When::AfterPause);
    void Forget(const std::string &uri);

private:
    struct Job {
        std::uint64_t generation = 0;
        std::string text;
        rms::Edition edition = rms::Edition::Current;
        std::chrono::steady_clock::time_point due;
    };

    void Run();

    Done m_done;
    std::chrono::milliseconds m_pause;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Job> m_jobs;
    std::string m_running;
    std::atomic<bool> m_cancel = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace lsp
