#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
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

private:
    int m_fd;
    std::mutex m_mutex;
    std::atomic<bool> m_broken = false;
};

}  // namespace lsp
