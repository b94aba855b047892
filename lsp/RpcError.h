#pragma once

#include <stdexcept>
#include <string>

namespace lsp {

// JSON-RPC and protocol error codes the server answers with.
enum class ErrorCode : int {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestFailed = -32803,
    RequestCancelled = -32800,
};

// Thrown by a request handler to answer with an error.
class RpcError : public std::runtime_error {
public:
    RpcError(ErrorCode code, const std::string &message)
        : std::runtime_error(message)
        , m_code(code)
    {
    }
    ErrorCode Code() const { return m_code; }

private:
    ErrorCode m_code;
};

}  // namespace lsp
