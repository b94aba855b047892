#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/MessageWriter.h"
#include "lsp/Settings.h"

namespace lsp {

// publishDiagnostics and the diagnostics' fixes as quick-fix code actions.
class DiagnosticFeatures {
public:
    DiagnosticFeatures(DocumentStore &store, const Settings &settings, MessageWriter &writer);
    void Register(Dispatcher &dispatcher);

    void Publish(const std::string &uri, OpenScript &script);
    void Clear(const std::string &uri);

private:
    nlohmann::json CodeActions(const nlohmann::json &params);

    DocumentStore &m_store;
    const Settings &m_settings;
    MessageWriter &m_writer;
};

}  // namespace lsp
