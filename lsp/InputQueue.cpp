/*
 * A reader thread turns framed input into InputEvents and appends them to a deque that a mutex and
 * condition variable guard. The request thread takes them in order with Pop, and Push also lets
 * analysis results join the same queue. A $/cancelRequest whose request is still queued marks that
 * request Cancelled and is itself dropped; any other cancel passes through as an ordinary message.
 * Start must run before any input can arrive.
 */
#include "lsp/InputQueue.h"

#include "lsp/MessageDecoder.h"

namespace lsp {
namespace {

    // Only an object with method "$/cancelRequest" and an object params holding an id counts.
    bool IsCancel(const nlohmann::json &message)
    {
        if (!message.is_object()) {
            return false;
        }
        const auto method = message.find("method");
        const auto params = message.find("params");
        return method != message.end() && *method == "$/cancelRequest" && params != message.end()
               && params->is_object() && params->contains("id");
    }

}  // namespace

InputQueue::InputQueue(int fd)
    : m_reader(fd)
{
}

InputQueue::~InputQueue()
{
    // The reader blocks in read(); the process ends with it still there, so
    // it is let go rather than joined.
    if (m_thread.joinable()) {
        m_thread.detach();
    }
}

void InputQueue::Start()
{
    m_thread = std::thread([this] { ReadLoop(); });
}

InputEvent InputQueue::Pop()
{
    std::unique_lock lock(m_mutex);
    // The predicate makes Pop wait through spurious wakeups until an event is there.
    m_ready.wait(lock, [this] { return !m_events.empty(); });
    InputEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void InputQueue::Push(InputEvent event)
{
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    // Notifying after the lock is released spares the woken thread from waiting on it.
    m_ready.notify_one();
}

bool InputQueue::Cancel(const nlohmann::json &id)
{
    std::lock_guard lock(m_mutex);
    for (InputEvent &event : m_events) {
        // A request has both a method and an id, unlike a notification or a response, and only one
        // still marked Message can be cancelled. The first match wins.
        if (event.kind == InputEvent::Kind::Message && event.message.contains("method")
            && event.message.contains("id") && event.message["id"] == id) {
            event.kind = InputEvent::Kind::Cancelled;
            return true;
        }
    }
    return false;
}

void InputQueue::ReadLoop()
{
    for (;;) {
        Frame frame = m_reader.Next();
        InputEvent event;
        switch (frame.status) {
        case Frame::Status::End:
            // A default InputEvent has kind End, which tells the request thread that input is
            // over; nothing is pushed after it.
            Push(InputEvent{});
            return;
        case Frame::Status::TooLarge:
            event.kind = InputEvent::Kind::Unreadable;
            event.code = ErrorCode::InvalidRequest;
            // The id read from the refused frame lets the error answer that request.
            event.id = frame.id;
            event.error = "Message of " + std::to_string(frame.size) + " bytes is over the limit of "
                          + std::to_string(MessageReader::kMaxBodyBytes) + " bytes; refused";
            break;
        case Frame::Status::BadHeader:
            event.kind = InputEvent::Kind::Unreadable;
            event.error = "Header without a valid Content-Length; skipped";
            break;
        case Frame::Status::Message: {
            Decoded decoded = MessageDecoder::Decode(frame.body);
            if (!decoded.rest.empty()) {
                // Bytes the decoder left over go back to the reader, to be read as the next frame.
                m_reader.PutBack(decoded.rest);
            }
            if (!decoded.message) {
                event.kind = InputEvent::Kind::Unreadable;
                event.code = decoded.code;
                event.id = std::move(decoded.id);
                event.error = std::move(decoded.error);
                break;
            }
            event.kind = InputEvent::Kind::Message;
            event.message = *std::move(decoded.message);
            // A request still queued is cancelled here; the request thread
            // hears of the others.
            if (IsCancel(event.message) && Cancel(event.message["params"]["id"])) {
                // Skipping Push consumes the cancel; one that matched nothing queued goes on to
                // the request thread.
                continue;
            }
            break;
        }
        }
        Push(std::move(event));
    }
}

}  // namespace lsp
