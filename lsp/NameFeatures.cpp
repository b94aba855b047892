#include "lsp/NameFeatures.h"

#include "lsp/Protocol.h"
#include "lsp/WordAt.h"

#include <algorithm>

namespace lsp {

using nlohmann::json;

NameFeatures::NameFeatures(DocumentStore &store)
    : m_store(store)
{
}

void NameFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/definition", [this](const json &p) { return Definition(p); });
    dispatcher.OnRequest("textDocument/references", [this](const json &p) { return References(p); });
    dispatcher.OnRequest("textDocument/documentHighlight", [this](const json &p) { return Highlights(p); });
}

std::vector<NameFeatures::Occurrence> NameFeatures::Occurrences(const rms::Analysis &analysis,
                                                                std::uint32_t offset)
{
    const rms::SyntaxTree &tree = analysis.tree;
    const rms::Token *token = WordAt::LiveToken(tree, offset);
    if (!token) {
        return {};
    }
    const std::string_view name = token->Text(analysis.text);
    std::vector<Occurrence> found;
    for (const rms::Definition &definition : tree.definitions) {
        if (definition.name == name) {
            found.push_back({definition.nameToken, true});
        }
    }
    if (found.empty()) {
        return {};
    }
    for (const rms::Reference &reference : tree.references) {
        if (tree.lex.tokens[reference.token].Text(analysis.text) == name) {
            found.push_back({reference.token, false});
        }
    }
    // A #const standing for a statement word ("L { ... }") is a use as well.
    for (const rms::Node &node : tree.nodes) {
        if (node.aliased && node.firstToken != rms::kNone
            && tree.lex.tokens[node.firstToken].Text(analysis.text) == name) {
            found.push_back({node.firstToken, false});
        }
    }
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) { return a.token < b.token; });
    found.erase(std::unique(found.begin(), found.end(),
                            [](const Occurrence &a, const Occurrence &b) { return a.token == b.token; }),
                found.end());
    return found;
}

json NameFeatures::Definition(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    json locations = json::array();
    for (const Occurrence &occurrence : Occurrences(analysis, offset)) {
        if (occurrence.definition) {
            const rms::Token &token = analysis.tree.lex.tokens[occurrence.token];
            locations.push_back(Protocol::Location(uri, script.document, token.begin, token.end));
        }
    }
    return locations;
}

json NameFeatures::References(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    const bool declarations = params.value("context", json::object()).value("includeDeclaration", true);
    json locations = json::array();
    for (const Occurrence &occurrence : Occurrences(analysis, offset)) {
        if (!occurrence.definition || declarations) {
            const rms::Token &token = analysis.tree.lex.tokens[occurrence.token];
            locations.push_back(Protocol::Location(uri, script.document, token.begin, token.end));
        }
    }
    return locations;
}

json NameFeatures::Highlights(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    json highlights = json::array();
    for (const Occurrence &occurrence : Occurrences(analysis, offset)) {
        const rms::Token &token = analysis.tree.lex.tokens[occurrence.token];
        highlights.push_back({{"range", Protocol::Range(script.document, token.begin, token.end)},
                              {"kind", occurrence.definition ? 3 : 2}});  // Write : Read
    }
    return highlights;
}

}  // namespace lsp
