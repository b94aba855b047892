#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/Settings.h"

#include <string>

namespace lsp {

// documentLink: the file an include directive names, where one of the
// folders of the includePaths setting holds it.
class DocumentLinks {
public:
    DocumentLinks(DocumentStore &store, const Settings &settings);
    void Register(Dispatcher &dispatcher);

private:
    nlohmann::json Links(const nlohmann::json &params);

    DocumentStore &m_store;
    const Settings &m_settings;
};

}  // namespace lsp
