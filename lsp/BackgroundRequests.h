#pragma once

#include "lsp/MessageWriter.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lsp {

// Answers the requests that take long on large scripts (semantic tokens,
// symbols, folding ranges, workspace symbols) on a thread of their own,
// from snapshots, so that completion, hover and signature help on the
// request thread overtake them. Each job writes its own response.
class BackgroundRequests {
public:
    using Job = std::function<nlohmann::json()>;

    explicit BackgroundRequests(MessageWriter &writer);
    ~BackgroundRequests();
    BackgroundRequests(const BackgroundRequests &) = delete;
    BackgroundRequests &operator=(const BackgroundRequests &) = delete;

    void Add(nlohmann::json id, Job job);
    // Answers a request still waiting with RequestCancelled; true when one was.
    bool Cancel(const nlohmann::json &id);
    // Returns once every request added so far is answered (at shutdown).
    void Finish();

private:
    struct Pending {
        nlohmann::json id;
        Job job;
    };
    void Run();

    MessageWriter &m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Pending> m_jobs;
    bool m_busy = false;
    std::condition_variable m_idle;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace lsp
