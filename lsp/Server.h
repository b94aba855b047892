#pragma once

#include "lsp/AnalysisWorker.h"
#include "lsp/BackgroundRequests.h"
#include "lsp/DiagnosticFeatures.h"
#include "lsp/Dispatcher.h"
#include "lsp/DocumentLinks.h"
#include "lsp/DocumentStore.h"
#include "lsp/DocumentSync.h"
#include "lsp/EditingFeatures.h"
#include "lsp/FormattingFeatures.h"
#include "lsp/InputQueue.h"
#include "lsp/MessageWriter.h"
#include "lsp/NameFeatures.h"
#include "lsp/SelectionRanges.h"
#include "lsp/Settings.h"
#include "lsp/StructureFeatures.h"
#include "lsp/WorkspaceSymbols.h"

#include <string>

namespace lsp {

// The language server: the life cycle (initialize, shutdown, exit), the
// settings, and the loop that hands each message to its handler group.
// Everything but reading input, analysing and the requests that may take
// long on large scripts (BackgroundRequests) runs on the calling thread.
class Server {
public:
    Server(int in, int out, std::string version);
    // Serves until exit or the end of the input; returns the exit code:
    // 0 after shutdown and exit, 1 when the client left without shutdown.
    int Run();

private:
    enum class State {
        Starting,
        Running,
        ShutDown
    };

    void HandleMessage(const nlohmann::json &message);
    nlohmann::json Initialize(const nlohmann::json &params);
    void Configure(const nlohmann::json &options);
    void ConfigureSeverities(const nlohmann::json &chosen);
    void Warn(const std::string &message);
    void Analysed(const InputEvent &event);

    std::string m_version;
    MessageWriter m_writer;
    InputQueue m_input;
    Settings m_settings;
    DocumentStore m_store;
    AnalysisWorker m_worker;
    BackgroundRequests m_background;
    Dispatcher m_dispatcher;
    DiagnosticFeatures m_diagnostics;
    StructureFeatures m_structure;
    DocumentSync m_sync;
    EditingFeatures m_editing;
    FormattingFeatures m_formatting;
    NameFeatures m_names;
    SelectionRanges m_selection;
    DocumentLinks m_links;
    WorkspaceSymbols m_workspace;
    State m_state = State::Starting;
    bool m_exit = false;
};

}  // namespace lsp
