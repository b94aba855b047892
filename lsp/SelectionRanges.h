#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace lsp {

// selectionRange: from the word under the cursor out to its statement, the
// block, branch and if or random around it, and its section.
class SelectionRanges {
public:
    // Each range nests in JSON as the parent of the one before: deeper
    // scripts give only their innermost ranges.
    static constexpr std::size_t kMaxRanges = 64;

    explicit SelectionRanges(DocumentStore &store);
    void Register(Dispatcher &dispatcher);

    // Byte ranges from the innermost out, each holding the one before.
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> Chain(const rms::Analysis &analysis,
                                                                      std::uint32_t offset);

private:
    nlohmann::json Ranges(const nlohmann::json &params);

    DocumentStore &m_store;
};

}  // namespace lsp
