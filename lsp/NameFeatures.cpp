/*
 * Answers definition, references, highlight, prepare-rename and rename requests for names the
 * script itself defines. Each handler gets the open script and its parsed analysis, and turns the
 * request position into a byte offset. It then calls Occurrences, which collects the definitions,
 * references, aliased statement words and directive arguments spelled like the word under the
 * cursor. The handlers turn these tokens into protocol ranges. Rename checks the new name before
 * it builds edits for the one document.
 */
#include "lsp/NameFeatures.h"

#include "language/NameIndex.h"
#include "lsp/CodePage1252.h"
#include "lsp/Protocol.h"
#include "lsp/WordAt.h"

#include <algorithm>
#include <cctype>

namespace lsp {

using nlohmann::json;

NameFeatures::NameFeatures(DocumentStore &store)
    : m_store(store)
{
}

void NameFeatures::Register(Dispatcher &dispatcher)
{
    // Each handler captures this, so the NameFeatures must outlive the dispatcher's use of these
    // handlers.
    dispatcher.OnRequest("textDocument/definition", [this](const json &p) { return Definition(p); });
    dispatcher.OnRequest("textDocument/references", [this](const json &p) { return References(p); });
    dispatcher.OnRequest("textDocument/documentHighlight", [this](const json &p) { return Highlights(p); });
    dispatcher.OnRequest("textDocument/prepareRename", [this](const json &p) { return PrepareRename(p); });
    dispatcher.OnRequest("textDocument/rename", [this](const json &p) { return Rename(p); });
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
    // References are gathered only once the name has a definition in the script, so a word the
    // script uses but never defines yields nothing.
    if (found.empty()) {
        return {};
    }
    for (const rms::Reference &reference : tree.references) {
        // Spellings are compared byte for byte, so a use in a different case is not an occurrence.
        if (tree.lex.tokens[reference.token].Text(analysis.text) == name) {
            found.push_back({reference.token, false});
        }
    }
    for (const rms::Node &node : tree.nodes) {
        // A #const standing for a statement word ("L { ... }") is a use as well.
        if (node.aliased && node.firstToken != rms::kNone
            && tree.lex.tokens[node.firstToken].Text(analysis.text) == name) {
            found.push_back({node.firstToken, false});
        }
        // So is the name a directive other than a definition takes (#undefine).
        const std::span<const rms::Argument> args = tree.Args(node);
        // An argument expected to be a file is never taken as a use, even when it is spelled like
        // the name.
        if (node.kind == rms::NodeKind::Directive && !args.empty() && args[0].expected != rms::ArgKind::File
            && tree.lex.tokens[args[0].firstToken].Text(analysis.text) == name) {
            found.push_back({args[0].firstToken, false});
        }
    }
    // A definition's name is both a definition and a directive's name:
    // sorted so that the definition comes first and stays.
    std::sort(found.begin(), found.end(), [](const Occurrence &a, const Occurrence &b) {
        // For example, {7, use} and {7, definition} sort as {7, definition}, {7, use}, and unique
        // keeps the first. Token indices then come out ascending.
        return a.token != b.token ? a.token < b.token : a.definition > b.definition;
    });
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
    // ToPosition throws an RpcError with InvalidParams when the position is not two whole numbers
    // from 0.
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    json locations = json::array();
    for (const Occurrence &occurrence : Occurrences(analysis, offset)) {
        // A name defined more than once gives one location per definition.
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
    // includeDeclaration counts as true when context or the field is missing.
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

json NameFeatures::PrepareRename(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    if (Occurrences(analysis, offset).empty()) {
        return nullptr;  // only the script's own names can be renamed
    }
    // A non-empty result means that LiveToken found a token at this offset, so dereferencing it
    // here is covered by the check above.
    const rms::Token &token = *WordAt::LiveToken(analysis.tree, offset);
    return {{"range", Protocol::Range(script.document, token.begin, token.end)},
            {"placeholder", Protocol::Text(token.Text(analysis.text))}};
}

json NameFeatures::Rename(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    const std::string newName = params.at("newName").get<std::string>();
    const std::vector<Occurrence> occurrences = Occurrences(analysis, offset);
    if (occurrences.empty()) {
        throw RpcError(ErrorCode::RequestFailed, "Only names the script defines with #const or #define can be renamed");
    }
    // The checks run on the name in the script's code page, while the edits carry newName as the
    // client sent it.
    const std::string name = CodePage1252::FromUtf8(newName);
    // A valid name is non-empty, does not start with a digit, and holds only bytes that
    // std::isalnum accepts, or '_'.
    const bool word = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]))
                      && std::all_of(name.begin(), name.end(), [](char c) {
                             return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                         });
    if (!word) {
        throw RpcError(ErrorCode::RequestFailed,
                       "'" + newName + "' is no name: use letters, digits and _, not a digit first");
    }
    const rms::NameIndex &names = rms::NameIndex::Instance();
    const rms::NameEntry *known = names.Find(name);
    if (!known) {
        // A name of the language is refused in any case, not only in its exact spelling.
        known = names.FindOtherCase(name);
    }
    if (known) {
        throw RpcError(ErrorCode::RequestFailed,
                       "'" + newName + "' is a name of the language ('" + std::string(known->name) + "')");
    }
    // Any live word of that name would become one with the renamed name.
    for (const rms::Token &token : analysis.tree.lex.tokens) {
        // Every Word token of the lexed script is compared with the new name, case-sensitively.
        if (token.kind == rms::TokenKind::Word && token.Text(analysis.text) == name) {
            throw RpcError(ErrorCode::RequestFailed, "'" + newName + "' is used in the script already");
        }
    }
    json edits = json::array();
    for (const Occurrence &occurrence : occurrences) {
        const rms::Token &token = analysis.tree.lex.tokens[occurrence.token];
        // Each occurrence, definitions included, is replaced by the same text. The result is a
        // changes map keyed by this one URI.
        edits.push_back({{"range", Protocol::Range(script.document, token.begin, token.end)}, {"newText", newName}});
    }
    return {{"changes", {{uri, std::move(edits)}}}};
}

}  // namespace lsp
