#include "lsp/StructureFeatures.h"

#include "language/Outline.h"
#include "language/TokenCategory.h"
#include "lsp/Protocol.h"

#include <array>
#include <string_view>

namespace lsp {

using nlohmann::json;

namespace {

    // SymbolKind numbers of the protocol.
    int SymbolKind(rms::OutlineKind kind)
    {
        switch (kind) {
        case rms::OutlineKind::Section:
            return 3;  // Namespace
        case rms::OutlineKind::Command:
            return 12;  // Function
        case rms::OutlineKind::Random:
            return 2;  // Module
        case rms::OutlineKind::If:
            return 2;  // Module
        case rms::OutlineKind::Chance:
            return 8;  // Field
        case rms::OutlineKind::Branch:
            return 8;  // Field
        case rms::OutlineKind::Definition:
            return 14;  // Constant
        }
        return 13;
    }

    json Symbol(const TextDocument &document, const rms::OutlineItem &item)
    {
        json children = json::array();
        for (const rms::OutlineItem &child : item.children) {
            children.push_back(Symbol(document, child));
        }
        json symbol = {{"name", Protocol::Text(item.label)},
                       {"kind", SymbolKind(item.kind)},
                       {"range", Protocol::Range(document, item.begin, item.end)},
                       {"selectionRange", Protocol::Range(document, item.selectionBegin, item.selectionEnd)},
                       {"children", std::move(children)}};
        if (!item.detail.empty()) {
            symbol["detail"] = Protocol::Text(item.detail);
        }
        return symbol;
    }

    // Token types in the order of the categories (Default has none), and the
    // one modifier: a glued comment mark is flagged as a likely mistake.
    constexpr std::array<std::string_view, 11> kTokenTypes = {
        "comment",
        "namespace",
        "function",
        "property",
        "enumMember",
        "enum",
        "keyword",
        "macro",
        "number",
        "variable",
        "comment",
    };
    static_assert(kTokenTypes.size() == static_cast<std::size_t>(rms::TokenCategory::GluedMark),
                  "one token type for each category but Default");

}  // namespace

StructureFeatures::StructureFeatures(DocumentStore &store)
    : m_store(store)
{
}

void StructureFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/documentSymbol", [this](const json &p) { return Symbols(p); });
    dispatcher.OnRequest("textDocument/foldingRange", [this](const json &p) { return Folds(p); });
    dispatcher.OnRequest("textDocument/semanticTokens/full", [this](const json &p) { return Tokens(p); });
}

json StructureFeatures::Legend()
{
    json types = json::array();
    for (const std::string_view type : kTokenTypes) {
        types.push_back(type);
    }
    return {{"tokenTypes", std::move(types)}, {"tokenModifiers", json::array({"deprecated"})}};
}

json StructureFeatures::Symbols(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    json symbols = json::array();
    for (const rms::OutlineItem &item : rms::Outline::Build(analysis.text, analysis.tree)) {
        symbols.push_back(Symbol(script.document, item));
    }
    return symbols;
}

json StructureFeatures::Folds(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    json folds = json::array();
    for (const rms::FoldRange &fold : rms::Outline::Folds(analysis.text, analysis.tree)) {
        json range = {{"startLine", fold.beginLine}, {"endLine", fold.endLine}};
        if (fold.comment) {
            range["kind"] = "comment";
        }
        folds.push_back(std::move(range));
    }
    return folds;
}

json StructureFeatures::Tokens(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const rms::OwnNames own = rms::OwnNames::FromTree(analysis.text, analysis.tree);
    const rms::LineStarts &lines = analysis.tree.lex.lines;
    std::vector<std::uint32_t> data;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    std::uint32_t tokenLine = 0;  // tokens come in order: no search per token
    for (const rms::Token &token : analysis.tree.lex.tokens) {
        const rms::TokenCategory category = rms::CategoryOf(token.Text(analysis.text), token.kind, own);
        if (category == rms::TokenCategory::Default) {
            continue;
        }
        const auto type = static_cast<std::uint32_t>(category) - 1;
        const bool glued = category == rms::TokenCategory::GluedMark;
        while (tokenLine + 1 < lines.Count() && lines.Start(tokenLine + 1) <= token.begin) {
            ++tokenLine;
        }
        const std::uint32_t tokenColumn = token.begin - lines.Start(tokenLine);
        data.insert(data.end(), {tokenLine - line, tokenLine == line ? tokenColumn - column : tokenColumn,
                                 token.end - token.begin, type, glued ? 1u : 0u});
        line = tokenLine;
        column = tokenColumn;
    }
    return {{"data", std::move(data)}};
}

}  // namespace lsp
