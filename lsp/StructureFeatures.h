#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/SemanticTokens.h"

#include "language/Outline.h"

#include <unordered_map>

namespace lsp {

// The shape of a script: document symbols (the outline), folding ranges and
// semantic tokens in the highlighter's categories. Each is worked out on
// the background thread from a snapshot of the script.
class StructureFeatures {
public:
    // The outline goes this many levels deep; deeper items are listed at
    // the last level, in script order, so that no client has to read JSON
    // nested as deep as the script.
    static constexpr std::size_t kMaxSymbolDepth = 64;

    explicit StructureFeatures(DocumentStore &store);
    // The protocol's SymbolKind number for an outline item.
    static int SymbolKind(rms::OutlineKind kind);
    // Where each definition's name stands (its token), by the offset of its
    // directive's word: the outline selects the directive, a symbol its name.
    static std::unordered_map<std::uint32_t, std::uint32_t> DefinedNames(const rms::SyntaxTree &tree);
    void Register(Dispatcher &dispatcher);
    void Forget(const std::string &uri) { m_tokens.Forget(uri); }

private:
    static nlohmann::json Symbols(const rms::Analysis &analysis);
    static nlohmann::json Folds(const rms::Analysis &analysis);
    // The snapshot of the script that the request names.
    std::shared_ptr<Snapshot> SnapshotFor(const nlohmann::json &params);

    DocumentStore &m_store;
    SemanticTokens m_tokens;
};

}  // namespace lsp
