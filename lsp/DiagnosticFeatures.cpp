#include "lsp/DiagnosticFeatures.h"

#include "lsp/Protocol.h"

namespace lsp {

using nlohmann::json;

namespace {

    int SeverityNumber(rms::Severity severity)
    {
        switch (severity) {
        case rms::Severity::Error:
            return 1;
        case rms::Severity::Warning:
            return 2;
        case rms::Severity::Note:
            return 3;
        }
        return 1;
    }

    json ToJson(const std::string &uri, const TextDocument &document, const rms::Diagnostic &diagnostic)
    {
        json related = json::array();
        for (const rms::RelatedLocation &location : diagnostic.related) {
            related.push_back({{"location", Protocol::Location(uri, document, location.begin, location.end)},
                               {"message", Protocol::Text(location.message)}});
        }
        json result = {{"range", Protocol::Range(document, diagnostic.begin, diagnostic.end)},
                       {"severity", SeverityNumber(diagnostic.severity)},
                       {"code", std::string(diagnostic.code)},
                       {"source", "mapsmith"},
                       {"message", Protocol::Text(diagnostic.message)}};
        if (!related.empty()) {
            result["relatedInformation"] = std::move(related);
        }
        return result;
    }

}  // namespace

DiagnosticFeatures::DiagnosticFeatures(DocumentStore &store, const Settings &settings,
                                       MessageWriter &writer)
    : m_store(store)
    , m_settings(settings)
    , m_writer(writer)
{
}

void DiagnosticFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/codeAction", [this](const json &params) { return CodeActions(params); });
}

void DiagnosticFeatures::Publish(const std::string &uri, OpenScript &script)
{
    const rms::Analysis &analysis = *script.checked;
    json diagnostics = json::array();
    for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
        diagnostics.push_back(ToJson(uri, script.document, diagnostic));
    }
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params",
                     {{"uri", uri}, {"version", script.document.Version()}, {"diagnostics", std::move(diagnostics)}}}});
}

void DiagnosticFeatures::Clear(const std::string &uri)
{
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

json DiagnosticFeatures::CodeActions(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    if (params.contains("context") && params["context"].contains("only")) {
        bool quickFix = false;
        for (const json &kind : params["context"]["only"]) {
            quickFix = quickFix || kind == "quickfix" || kind == "";
        }
        if (!quickFix) {
            return json::array();
        }
    }
    const TextDocument &document = script.document;
    const std::uint32_t begin = document.OffsetOf(Protocol::ToPosition(params.at("range").at("start")));
    const std::uint32_t end = document.OffsetOf(Protocol::ToPosition(params.at("range").at("end")));
    const rms::Analysis &analysis = DocumentStore::Checked(script, m_settings.edition);
    json actions = json::array();
    for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
        if (diagnostic.end < begin || diagnostic.begin > end) {
            continue;
        }
        for (const rms::Fix &fix : diagnostic.fixes) {
            json edit = {{"range", Protocol::Range(document, fix.begin, fix.end)},
                         {"newText", Protocol::Text(fix.replacement)}};
            actions.push_back({{"title", Protocol::Text(fix.title)},
                               {"kind", "quickfix"},
                               {"diagnostics", json::array({ToJson(uri, document, diagnostic)})},
                               {"isPreferred", diagnostic.fixes.size() == 1},
                               {"edit", {{"changes", {{uri, json::array({std::move(edit)})}}}}}});
        }
    }
    return actions;
}

}  // namespace lsp
