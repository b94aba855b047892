#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <mutex>

namespace lsp {

// Writes framed messages to a file descriptor; safe to call from the
// request thread and the analysis thread at once. After a failed write (the
// client went away) every later write fails at once.
class MessageWriter {
public:
    explicit MessageWriter(int fd);
    bool Write(const nlohmann::json &message);
    bool Broken() const { return m_broken; }
    // Called once, on the writing thread, when a write first fails: a thread
    // that waits for input must learn that nobody reads its answers.
    void SetOnBroken(std::function<void()> onBroken) { m_onBroken = std::move(onBroken); }

private:
    int m_fd;
    std::mutex m_mutex;
    std::atomic<bool> m_broken = false;
    std::function<void()> m_onBroken;
};

}  // namespace lsp
