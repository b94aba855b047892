#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"

namespace lsp {

// Definition, references, highlights and renaming of the script's own
// #const and #define names.
class NameFeatures {
public:
    explicit NameFeatures(DocumentStore &store);
    void Register(Dispatcher &dispatcher);

private:
    struct Occurrence {
        std::uint32_t token = 0;
        bool definition = false;
    };
    // Every place of the own name under the cursor, in script order; empty
    // when the cursor is on no own name.
    static std::vector<Occurrence> Occurrences(const rms::Analysis &analysis, std::uint32_t offset);

    nlohmann::json Definition(const nlohmann::json &params);
    nlohmann::json References(const nlohmann::json &params);
    nlohmann::json Highlights(const nlohmann::json &params);
    nlohmann::json PrepareRename(const nlohmann::json &params);
    nlohmann::json Rename(const nlohmann::json &params);

    DocumentStore &m_store;
};

}  // namespace lsp
