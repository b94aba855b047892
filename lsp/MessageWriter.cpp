#include "lsp/MessageWriter.h"

#include <cerrno>
#include <string>
#include <unistd.h>

namespace lsp {

MessageWriter::MessageWriter(int fd)
    : m_fd(fd)
{
}

bool MessageWriter::Write(const nlohmann::json &message)
{
    // Replacement keeps a stray byte from ending the session; every text
    // from a script is converted to UTF-8 before it gets here.
    const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    {
        std::lock_guard lock(m_mutex);
        if (m_broken) {
            return false;
        }
        std::size_t done = 0;
        while (done < frame.size()) {
            const ssize_t wrote = ::write(m_fd, frame.data() + done, frame.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        if (done == frame.size()) {
            return true;
        }
        m_broken = true;
    }
    if (m_onBroken) {
        m_onBroken();
    }
    return false;
}

}  // namespace lsp
