#pragma once

#include "language/LineStarts.h"
#include "language/NameHelp.h"
#include "lsp/TextDocument.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace lsp {

// Conversions between the protocol's JSON shapes and the language core's
// byte offsets and texts. Every text taken from a script passes through
// Text(), which turns the code page's bytes into UTF-8.
class Protocol {
public:
    static std::string Uri(const nlohmann::json &params);
    // Throws an RpcError unless the JSON is a position of two whole numbers >= 0.
    static Position ToPosition(const nlohmann::json &position);
    static nlohmann::json FromPosition(Position position);
    static nlohmann::json Range(const TextDocument &document, std::uint32_t begin, std::uint32_t end);
    // The same from a parse's line starts, for snapshots read off the request thread.
    static nlohmann::json Range(const rms::LineStarts &lines, std::uint32_t begin, std::uint32_t end);
    static nlohmann::json Location(const std::string &uri, const TextDocument &document,
                                   std::uint32_t begin, std::uint32_t end);
    static std::string Text(std::string_view bytes);
    // A help text as Markdown: the signature as code, the summary, the edition.
    static nlohmann::json Markdown(const rms::NameHelpText &help);
};

}  // namespace lsp
