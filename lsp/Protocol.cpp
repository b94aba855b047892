/*
 * Converts between the protocol's JSON shapes and a script's byte offsets and texts. Ranges come
 * from a TextDocument or from a parse's line starts, and each script text goes through
 * CodePage1252::ToUtf8.
 */
#include "lsp/Protocol.h"

#include "lsp/CodePage1252.h"
#include "lsp/RpcError.h"

namespace lsp {

using nlohmann::json;

std::string Protocol::Uri(const json &params)
{
    // A missing key makes at() throw, and a uri that is not a string makes get() throw.
    return params.at("textDocument").at("uri").get<std::string>();
}

Position Protocol::ToPosition(const json &position)
{
    const json &line = position.at("line");
    const json &character = position.at("character");
    const auto fits = [](const json &value) {
        // Reading the value as int64 first rejects negative numbers and those above UINT32_MAX
        // before the narrowing get below. A number such as 1.5 fails is_number_integer.
        return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= UINT32_MAX;
    };
    if (!fits(line) || !fits(character)) {
        throw RpcError(ErrorCode::InvalidParams, "A position needs a line and a character, both whole numbers from 0");
    }
    return {line.get<std::uint32_t>(), character.get<std::uint32_t>()};
}

json Protocol::FromPosition(Position position)
{
    return {{"line", position.line}, {"character", position.character}};
}

json Protocol::Range(const TextDocument &document, std::uint32_t begin, std::uint32_t end)
{
    return {{"start", FromPosition(document.PositionOf(begin))},
            {"end", FromPosition(document.PositionOf(end))}};
}

json Protocol::Range(const rms::LineStarts &lines, std::uint32_t begin, std::uint32_t end)
{
    const rms::LineColumn from = lines.Position(begin);
    const rms::LineColumn to = lines.Position(end);
    // The line starts' column is passed on unchanged as the protocol's character.
    return {{"start", FromPosition({from.line, from.column})}, {"end", FromPosition({to.line, to.column})}};
}

json Protocol::Location(const std::string &uri, const TextDocument &document, std::uint32_t begin,
                        std::uint32_t end)
{
    return {{"uri", uri}, {"range", Range(document, begin, end)}};
}

std::string Protocol::Text(std::string_view bytes)
{
    return CodePage1252::ToUtf8(bytes);
}

json Protocol::Markdown(const rms::NameHelpText &help)
{
    std::string value = "```\n" + Text(help.signature) + "\n```";
    if (!help.summary.empty()) {
        value += "\n\n" + Text(help.summary);
    }
    if (!help.edition.empty()) {
        // The edition goes in without conversion, unlike the signature and summary. An empty
        // summary or edition adds nothing.
        value += "\n\n*" + help.edition + "*";
    }
    return {{"kind", "markdown"}, {"value", value}};
}

}  // namespace lsp
