/*
 * Keeps at most one queued job per URI, each with a due time. Schedule and Forget change that map
 * under the mutex, and the worker thread takes the job due soonest, waits until it is due, and
 * then analyses it with the mutex released. A running analysis is stopped through the shared
 * cancel flag, which the analysis reads through its options, and a cancelled result is dropped.
 * The destructor sets both flags and joins, so no callback runs once it returns.
 */
#include "lsp/AnalysisWorker.h"

#include <algorithm>

namespace lsp {

// The thread starts in the initializer list. Run can use the other members only because m_thread
// is declared after all of them, so they are constructed first.
AnalysisWorker::AnalysisWorker(Done done, std::chrono::milliseconds pause)
    : m_done(std::move(done))
    , m_pause(pause)
    , m_thread([this] { Run(); })
{
}

AnalysisWorker::~AnalysisWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // Cancel makes a running analysis end early, so join does not wait for it to complete.
        m_cancel = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void AnalysisWorker::SetPause(std::chrono::milliseconds pause)
{
    std::lock_guard lock(m_mutex);
    m_pause = pause;
}

void AnalysisWorker::Schedule(const std::string &uri, std::uint64_t generation, std::string text,
                              rms::Edition edition, When when)
{
    {
        std::lock_guard lock(m_mutex);
        // New text for the script being analysed makes that run stale. Its result is then dropped
        // at the end of Run.
        if (m_running == uri) {
            m_cancel = true;
        }
        const auto now = std::chrono::steady_clock::now();
        // This replaces any queued job for the URI, so only the newest text is analysed. With a
        // 300 ms pause, an edit at t is due at t+300, and a second edit at t+100 moves it to
        // t+400.
        m_jobs[uri] = Job{generation, std::move(text), edition, when == When::Now ? now : now + m_pause};
    }
    m_wake.notify_one();
}

void AnalysisWorker::Forget(const std::string &uri)
{
    std::lock_guard lock(m_mutex);
    m_jobs.erase(uri);
    if (m_running == uri) {
        m_cancel = true;
    }
}

void AnalysisWorker::Run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_jobs.empty()) {
            m_wake.wait(lock);
            continue;
        }
        // The map is ordered by URI, not by due time, so the soonest job is found by a scan.
        const auto next = std::min_element(m_jobs.begin(), m_jobs.end(), [](const auto &a, const auto &b) {
            return a.second.due < b.second.due;
        });
        if (next->second.due > std::chrono::steady_clock::now()) {
            // A Schedule with an earlier due time wakes this wait, and the loop picks the job
            // again.
            m_wake.wait_until(lock, next->second.due);
            continue;
        }
        const std::string uri = next->first;
        Job job = std::move(next->second);
        m_jobs.erase(next);
        m_running = uri;
        // The flag is reset under the lock, so a Schedule for this URI that arrives after the
        // unlock still sees m_running and cancels the run.
        m_cancel = false;
        lock.unlock();

        rms::CheckOptions options;
        options.edition = job.edition;
        options.cancelled = &m_cancel;
        auto analysis = std::make_shared<const rms::Analysis>(rms::Analysis::Run(std::move(job.text), options));

        lock.lock();
        m_running.clear();
        // This is false after a Schedule or Forget for this URI, or after the destructor. m_done
        // runs on this thread with the mutex held, so it must not call back into this worker.
        if (!m_cancel) {
            m_done(uri, job.generation, std::move(analysis));
        }
    }
}

}  // namespace lsp
