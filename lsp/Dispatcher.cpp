/*
 * Holds three method tables: requests answered on the calling thread, deferred requests whose work
 * goes to BackgroundRequests, and notifications. Handle checks each message's JSON-RPC shape
 * before routing it. Registering a method again replaces its handler. Answer turns what a handler
 * throws into an error response: RpcError keeps its code, JSON access errors become InvalidParams,
 * and other standard exceptions become InternalError.
 */
#include "lsp/Dispatcher.h"

#include <cstdio>

namespace lsp {

using nlohmann::json;

Dispatcher::Dispatcher(BackgroundRequests &background)
    : m_background(background)
{
}

void Dispatcher::OnRequest(const std::string &method, Request handler)
{
    m_requests[method] = std::move(handler);
}

void Dispatcher::OnDeferredRequest(const std::string &method, Deferred handler)
{
    m_deferred[method] = std::move(handler);
}

void Dispatcher::OnNotification(const std::string &method, Notification handler)
{
    m_notifications[method] = std::move(handler);
}

json Dispatcher::Result(const json &id, json result)
{
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json Dispatcher::Error(const json &id, ErrorCode code, const std::string &message)
{
    return json{{"jsonrpc", "2.0"},
                {"id", id},
                {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

std::optional<json> Dispatcher::Handle(const json &message)
{
    if (!message.is_object()) {
        // The id is null because none could be read from a non-object.
        return Error(nullptr, ErrorCode::InvalidRequest, "A message must be a JSON object");
    }
    const auto id = message.find("id");
    const bool hasId = id != message.end();
    // A null id is accepted, but floats, booleans, arrays and objects are refused.
    if (hasId && !id->is_number_integer() && !id->is_string() && !id->is_null()) {
        return Error(nullptr, ErrorCode::InvalidRequest, "The id must be a number or a string");
    }
    const json idValue = hasId ? *id : json();
    const auto method = message.find("method");
    if (method == message.end()) {
        // A message with an id and a result or error but no method is the client's response, and
        // it gets no reply.
        if (hasId && (message.contains("result") || message.contains("error"))) {
            return std::nullopt;  // a client's answer: the server asks nothing
        }
        return Error(idValue, ErrorCode::InvalidRequest, "The message has no method");
    }
    if (!method->is_string()) {
        return Error(idValue, ErrorCode::InvalidRequest, "The method must be a string");
    }
    const std::string &name = method->get_ref<const std::string &>();
    // params defaults to an empty object, so handlers can look up fields without checking first.
    const json params = message.value("params", json::object());
    if (!hasId) {
        const auto handler = m_notifications.find(name);
        if (handler == m_notifications.end()) {
            // Unknown notifications are ignored, since a notification never gets a response.
            return std::nullopt;
        }
        try {
            handler->second(params);
        } catch (const std::exception &error) {
            // A failing notification is only logged on stderr, because there is no id to answer.
            std::fprintf(stderr, "mapsmith-lsp: %s: %s\n", name.c_str(), error.what());
        }
        return std::nullopt;
    }
    if (const auto deferred = m_deferred.find(name); deferred != m_deferred.end()) {
        BackgroundRequests::Job job;
        // The deferred handler runs here, on the request thread, inside Answer. Errors while
        // taking the snapshot are therefore answered at once. The json it returns is thrown away,
        // and only the captured job is kept.
        json refused = Answer(idValue, [&] {
            job = deferred->second(params);
            return json();
        });
        if (refused.contains("error")) {
            return refused;
        }
        // The background thread answers later with this same id, also through Answer.
        m_background.Add(idValue, std::move(job));
        return std::nullopt;
    }
    // Deferred methods are looked up first, so a name registered in both tables is deferred.
    const auto handler = m_requests.find(name);
    if (handler == m_requests.end()) {
        return Error(idValue, ErrorCode::MethodNotFound, "Unknown method: " + name);
    }
    return Answer(idValue, [&] { return handler->second(params); });
}

json Dispatcher::Answer(const json &id, const std::function<json()> &work)
{
    try {
        return Result(id, work());
    } catch (const RpcError &error) {
        return Error(id, error.Code(), error.what());
    } catch (const json::exception &error) {
        // json::exception derives from std::exception, so it must be caught before the general
        // handler to get InvalidParams.
        return Error(id, ErrorCode::InvalidParams, error.what());
    } catch (const std::exception &error) {
        return Error(id, ErrorCode::InternalError, error.what());
    }
}

}  // namespace lsp
