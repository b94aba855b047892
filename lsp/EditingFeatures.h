#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/Settings.h"

namespace lsp {

// What helps while typing: completion (with documentation on resolve),
// hover and signature help.
class EditingFeatures {
public:
    EditingFeatures(DocumentStore &store, const Settings &settings);
    void Register(Dispatcher &dispatcher);

private:
    nlohmann::json Complete(const nlohmann::json &params);
    nlohmann::json Resolve(const nlohmann::json &item);
    nlohmann::json Hover(const nlohmann::json &params);
    nlohmann::json Signature(const nlohmann::json &params);

    DocumentStore &m_store;
    const Settings &m_settings;
};

}  // namespace lsp
