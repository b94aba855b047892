#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"
#include "lsp/MessageWriter.h"
#include "lsp/Settings.h"

#include <optional>
#include <vector>

namespace lsp {

// publishDiagnostics with the severities the settings choose, and the
// diagnostics' fixes as code actions: each on its own, and every fix of a
// kind in the file at once where each diagnostic has exactly one.
class DiagnosticFeatures {
public:
    DiagnosticFeatures(DocumentStore &store, const Settings &settings, MessageWriter &writer);
    void Register(Dispatcher &dispatcher);

    void Publish(const std::string &uri, OpenScript &script);
    void Clear(const std::string &uri);

private:
    // The protocol's severity number, or nothing for a code turned off.
    std::optional<int> SeverityOf(const rms::Diagnostic &diagnostic) const;
    nlohmann::json ToJson(const std::string &uri, const TextDocument &document,
                          const rms::Diagnostic &diagnostic) const;
    nlohmann::json CodeActions(const nlohmann::json &params);
    nlohmann::json FixAll(const std::string &title, const std::string &kind, const std::string &uri,
                          const TextDocument &document, const std::vector<const rms::Diagnostic *> &fixed) const;
    static nlohmann::json FixesEdit(const std::string &uri, const TextDocument &document,
                                    std::vector<const rms::Fix *> fixes);

    DocumentStore &m_store;
    const Settings &m_settings;
    MessageWriter &m_writer;
};

}  // namespace lsp
