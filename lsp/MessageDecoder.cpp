/*
 * Decodes a frame's body: JsonScan measures it first, so a body nesting deeper than kMaxDepth is
 * refused without being parsed but still carries its id. Otherwise only the first JSON value is
 * parsed, and whatever follows it is handed back as rest.
 */
#include "lsp/MessageDecoder.h"

#include "lsp/JsonScan.h"

namespace lsp {

Decoded MessageDecoder::Decode(std::string_view body)
{
    JsonScan scan;
    scan.Feed(body);
    Decoded decoded;
    decoded.id = scan.Id();
    if (scan.MaxDepth() > kMaxDepth) {
        decoded.code = ErrorCode::InvalidRequest;
        decoded.error = "Message nests deeper than " + std::to_string(kMaxDepth) + " levels; refused";
        return decoded;
    }
    std::string_view json = body;
    const std::optional<std::size_t> end = scan.ValueEnd();
    // Only non-whitespace after the first value cuts the body short; trailing spaces or line
    // breaks stay in and leave rest empty.
    if (end && body.find_first_not_of(" \t\r\n", *end) != std::string_view::npos) {
        json = body.substr(0, *end);
    }
    nlohmann::json message = nlohmann::json::parse(json, nullptr, false);
    if (message.is_discarded()) {
        decoded.error = "Message is not valid JSON";
        return decoded;
    }
    decoded.message = std::move(message);
    decoded.rest = body.substr(json.size());
    return decoded;
}

}  // namespace lsp
