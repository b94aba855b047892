/*
 * Serves document symbols, folding ranges and semantic tokens for a script. Every handler is
 * registered as deferred: on the calling thread it looks up the script and captures its current
 * snapshot, and the function it returns parses and answers later, on the text as it was when the
 * request came. Symbols turns the outline into nested symbol JSON, and Folds turns fold ranges
 * into folding-range JSON. The semantic-token requests go to the one m_tokens member, which keeps
 * results for deltas.
 */
#include "lsp/StructureFeatures.h"

#include "lsp/Protocol.h"

#include <vector>

namespace lsp {

using nlohmann::json;

// Numbers are the protocol's symbol kinds, as the comments name them.
int StructureFeatures::SymbolKind(rms::OutlineKind kind)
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
    // Any value outside the listed kinds is shown as 13, Variable.
    return 13;
}

std::unordered_map<std::uint32_t, std::uint32_t> StructureFeatures::DefinedNames(const rms::SyntaxTree &tree)
{
    std::unordered_map<std::uint32_t, std::uint32_t> names;
    for (const rms::Definition &definition : tree.definitions) {
        // Maps where a definition's node begins to its name token, so Symbols can narrow a
        // definition's selection to its name; on a repeated offset the first one stays.
        names.emplace(tree.lex.tokens[tree.nodes[definition.node].firstToken].begin, definition.nameToken);
    }
    return names;
}

StructureFeatures::StructureFeatures(DocumentStore &store)
    : m_store(store)
{
}

void StructureFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnDeferredRequest("textDocument/documentSymbol", [this](const json &params) {
        return [snapshot = SnapshotFor(params)] { return Symbols(snapshot->Get()); };
    });
    dispatcher.OnDeferredRequest("textDocument/foldingRange", [this](const json &params) {
        return [snapshot = SnapshotFor(params)] { return Folds(snapshot->Get()); };
    });
    dispatcher.OnDeferredRequest("textDocument/semanticTokens/full", [this](const json &params) {
        return [this, uri = Protocol::Uri(params), snapshot = SnapshotFor(params)] {
            return m_tokens.Full(uri, snapshot->Get());
        };
    });
    dispatcher.OnDeferredRequest("textDocument/semanticTokens/full/delta", [this](const json &params) {
        return [this, uri = Protocol::Uri(params), previous = params.at("previousResultId").get<std::string>(),
                snapshot = SnapshotFor(params)] { return m_tokens.Delta(uri, previous, snapshot->Get()); };
    });
    dispatcher.OnDeferredRequest("textDocument/semanticTokens/range", [this](const json &params) {
        // Positions become offsets now, against the document as it is when the request comes.
        OpenScript &script = m_store.Get(Protocol::Uri(params));
        const std::uint32_t begin = script.document.OffsetOf(Protocol::ToPosition(params.at("range").at("start")));
        const std::uint32_t end = script.document.OffsetOf(Protocol::ToPosition(params.at("range").at("end")));
        return [begin, end, snapshot = DocumentStore::Current(script)] {
            return SemanticTokens::Range(snapshot->Get(), begin, end);
        };
    });
}

std::shared_ptr<Snapshot> StructureFeatures::SnapshotFor(const json &params)
{
    return DocumentStore::Current(m_store.Get(Protocol::Uri(params)));
}

json StructureFeatures::Symbols(const rms::Analysis &analysis)
{
    const rms::SyntaxTree &tree = analysis.tree;
    const rms::LineStarts &lines = tree.lex.lines;
    const auto names = DefinedNames(tree);
    const std::vector<rms::OutlineItem> outline = rms::Outline::Build(analysis.text, tree);
    // Depth first with a stack of its own: outlines nest as deep as scripts.
    struct Visit {
        const rms::OutlineItem *item;
        json *into;  // the array the item joins
        std::size_t depth;
    };
    json symbols = json::array();
    std::vector<Visit> stack;
    // Pushed in reverse so the first item is popped first and the order is kept.
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) {
        stack.push_back({&*it, &symbols, 1});
    }
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        const rms::OutlineItem &item = *visit.item;
        std::uint32_t selectionBegin = item.selectionBegin;
        std::uint32_t selectionEnd = item.selectionEnd;
        if (item.kind == rms::OutlineKind::Definition) {
            // Found only when the outline's selection begins where the definition's node begins;
            // otherwise the outline's own selection stays.
            if (const auto name = names.find(item.selectionBegin); name != names.end()) {
                selectionBegin = tree.lex.tokens[name->second].begin;
                selectionEnd = tree.lex.tokens[name->second].end;
            }
        }
        json symbol = {{"name", Protocol::Text(item.label)},
                       {"kind", SymbolKind(item.kind)},
                       {"range", Protocol::Range(lines, item.begin, item.end)},
                       {"selectionRange", Protocol::Range(lines, selectionBegin, selectionEnd)},
                       {"children", json::array()}};
        if (!item.detail.empty()) {
            symbol["detail"] = Protocol::Text(item.detail);
        }
        visit.into->push_back(std::move(symbol));
        // The element's children live on the heap: the pointer stays good
        // while later siblings make the array grow.
        const bool deeper = visit.depth < kMaxSymbolDepth;
        // At kMaxSymbolDepth children join their parent's own array, so deeper levels are
        // flattened rather than dropped.
        json *children = deeper ? &visit.into->back()["children"] : visit.into;
        for (auto it = item.children.rbegin(); it != item.children.rend(); ++it) {
            stack.push_back({&*it, children, deeper ? visit.depth + 1 : visit.depth});
        }
    }
    return symbols;
}

json StructureFeatures::Folds(const rms::Analysis &analysis)
{
    json folds = json::array();
    for (const rms::FoldRange &fold : rms::Outline::Folds(analysis.text, analysis.tree)) {
        json range = {{"startLine", fold.beginLine}, {"endLine", fold.endLine}};
        // Comment folds are marked so clients can fold them apart from code.
        if (fold.comment) {
            range["kind"] = "comment";
        }
        folds.push_back(std::move(range));
    }
    return folds;
}

}  // namespace lsp
