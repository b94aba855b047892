#pragma once

#include "language/Checker.h"
#include "lsp/MessageReader.h"
#include "lsp/RpcError.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lsp {

// Something for the request thread to handle, in arrival order.
struct InputEvent {
    enum class Kind {
        Message,  // a parsed message in `message`
        Cancelled,  // a request the client cancelled before it was handled
        Unreadable,  // a frame that was no JSON, too large, or had no length
        AnalysisDone,  // the analysis of `uri` at `generation` finished
        End,  // the client's input ended
    };
    Kind kind = Kind::End;
    nlohmann::json message;
    // For Unreadable: what to answer, and the id when the frame showed one.
    std::string error;
    ErrorCode code = ErrorCode::ParseError;
    nlohmann::json id;
    std::string uri;
    std::uint64_t generation = 0;
    std::shared_ptr<const rms::Analysis> analysis;
};

// Reads and parses the client's messages on a thread of its own, so that a
// $/cancelRequest is seen while earlier requests still wait, and carries
// analysis results from the worker to the request thread.
class InputQueue {
public:
    explicit InputQueue(int fd);
    ~InputQueue();

    void Start();
    InputEvent Pop();
    void Push(InputEvent event);

private:
    void ReadLoop();
    bool Cancel(const nlohmann::json &id);

    MessageReader m_reader;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<InputEvent> m_events;
    std::thread m_thread;
};

}  // namespace lsp
