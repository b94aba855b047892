#pragma once

#include "lsp/BackgroundRequests.h"
#include "lsp/RpcError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace lsp {

// Routes JSON-RPC messages to handlers by method and turns what they return
// or throw into responses.
class Dispatcher {
public:
    using Request = std::function<nlohmann::json(const nlohmann::json &params)>;
    // Takes what the request needs on the request thread (a snapshot) and
    // returns the work that answers it on the background thread.
    using Deferred = std::function<BackgroundRequests::Job(const nlohmann::json &params)>;
    using Notification = std::function<void(const nlohmann::json &params)>;

    explicit Dispatcher(BackgroundRequests &background);

    void OnRequest(const std::string &method, Request handler);
    void OnDeferredRequest(const std::string &method, Deferred handler);
    void OnNotification(const std::string &method, Notification handler);

    // The response to a request (also for malformed messages that carry an
    // id or none at all); nothing for notifications and client responses.
    std::optional<nlohmann::json> Handle(const nlohmann::json &message);

    static nlohmann::json Result(const nlohmann::json &id, nlohmann::json result);
    static nlohmann::json Error(const nlohmann::json &id, ErrorCode code, const std::string &message);
    // The response with what `work` returns, or the error it throws.
    static nlohmann::json Answer(const nlohmann::json &id, const std::function<nlohmann::json()> &work);

private:
    BackgroundRequests &m_background;
    std::map<std::string, Request, std::less<>> m_requests;
    std::map<std::string, Deferred, std::less<>> m_deferred;
    std::map<std::string, Notification, std::less<>> m_notifications;
};

}  // namespace lsp
