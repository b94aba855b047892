/*
 * Serves a FIFO queue of request jobs on one worker thread. Add appends a job, Cancel removes a
 * job that has not started and answers it as cancelled, and Finish blocks until the queue is empty
 * and nothing is running. Each answer comes from Dispatcher::Answer, so a throwing job still
 * produces an error response.
 */
#include "lsp/BackgroundRequests.h"

#include "lsp/Dispatcher.h"

#include <algorithm>

namespace lsp {

BackgroundRequests::BackgroundRequests(MessageWriter &writer)
    : m_writer(writer)
    , m_thread([this] { Run(); })
{
}

BackgroundRequests::~BackgroundRequests()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void BackgroundRequests::Add(nlohmann::json id, Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(id), std::move(job)});
    }
    m_wake.notify_one();
}

bool BackgroundRequests::Cancel(const nlohmann::json &id)
{
    {
        std::lock_guard lock(m_mutex);
        const auto found = std::find_if(m_jobs.begin(), m_jobs.end(), [&id](const Pending &p) { return p.id == id; });
        if (found == m_jobs.end()) {
            return false;
        }
        // A job that Run has already taken is no longer in the queue, so it cannot be cancelled
        // and still gets its answer.
        m_jobs.erase(found);
    }
    m_writer.Write(Dispatcher::Error(id, ErrorCode::RequestCancelled, "The request was cancelled"));
    return true;
}

void BackgroundRequests::Finish()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void BackgroundRequests::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Stop is checked before the queue, so jobs still queued at destruction never run.
        if (m_stop) {
            return;
        }
        Pending pending = std::move(m_jobs.front());
        m_jobs.pop_front();
        // m_busy covers the time between the pop and the write, so Finish does not return while a
        // job is still being answered.
        m_busy = true;
        // The lock is released during the job, so Add and Cancel do not wait for it.
        lock.unlock();
        m_writer.Write(Dispatcher::Answer(pending.id, pending.job));
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

}  // namespace lsp
