#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"

namespace lsp {

// The shape of a script: document symbols (the outline), folding ranges and
// semantic tokens in the highlighter's categories.
class StructureFeatures {
public:
    explicit StructureFeatures(DocumentStore &store);
    void Register(Dispatcher &dispatcher);

    // The legend of semantic token types and modifiers, for the capabilities.
    static nlohmann::json Legend();

private:
    nlohmann::json Symbols(const nlohmann::json &params);
    nlohmann::json Folds(const nlohmann::json &params);
    nlohmann::json Tokens(const nlohmann::json &params);

    DocumentStore &m_store;
};

}  // namespace lsp
