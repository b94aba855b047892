#pragma once

#include "lsp/AnalysisWorker.h"
#include "lsp/DiagnosticFeatures.h"
#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/Settings.h"
#include "lsp/StructureFeatures.h"

namespace lsp {

// didOpen, didChange (whole or incremental), didClose and didSave: keeps the
// store's texts in step with the client's and sends each change to the
// analysis worker.
class DocumentSync {
public:
    DocumentSync(DocumentStore &store, const Settings &settings, AnalysisWorker &worker,
                 DiagnosticFeatures &diagnostics, StructureFeatures &structure);
    void Register(Dispatcher &dispatcher);

    // Analyses the script again after the usual pause (a change of edition).
    void Reanalyse(const std::string &uri, OpenScript &script);

private:
    void Opened(const nlohmann::json &params);
    void Changed(const nlohmann::json &params);
    void Closed(const nlohmann::json &params);
    void Saved(const nlohmann::json &params);

    DocumentStore &m_store;
    const Settings &m_settings;
    AnalysisWorker &m_worker;
    DiagnosticFeatures &m_diagnostics;
    StructureFeatures &m_structure;
};

}  // namespace lsp
