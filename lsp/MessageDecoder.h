#pragma once

#include "lsp/RpcError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// What a frame's body held: the message, or why it was refused and the id
// to answer with; and any bytes after its JSON value, which belong to the
// next frame (its Content-Length was too long).
struct Decoded {
    std::optional<nlohmann::json> message;
    ErrorCode code = ErrorCode::ParseError;
    std::string error;
    nlohmann::json id;  // null when the body had no readable top-level id
    std::string rest;
};

// Turns a frame's body into JSON, refusing what nests too deep before the
// parser sees it: parsing, copying and writing JSON recurse once per level.
class MessageDecoder {
public:
    // Far more than any message of the protocol needs.
    static constexpr std::size_t kMaxDepth = 512;

    static Decoded Decode(std::string_view body);
};

}  // namespace lsp
