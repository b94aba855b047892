/*
 * Keeps the store's copies of open scripts in step with the client's notifications and hands each
 * new text to the analysis worker. Register binds four notifications to handlers. Opened and
 * Changed turn the client's UTF-8 into code-page bytes before storing them. Changed and Reanalyse
 * bump the script's generation with Touch before scheduling, so a worker result for an older text
 * carries an older number. Closed clears what the other parts keep for the URI, and Saved only
 * hurries an analysis that has not caught up.
 */
#include "lsp/DocumentSync.h"

#include "lsp/CodePage1252.h"
#include "lsp/Protocol.h"

namespace lsp {

using nlohmann::json;

DocumentSync::DocumentSync(DocumentStore &store, const Settings &settings, AnalysisWorker &worker,
                           DiagnosticFeatures &diagnostics, StructureFeatures &structure)
    : m_store(store)
    , m_settings(settings)
    , m_worker(worker)
    , m_diagnostics(diagnostics)
    , m_structure(structure)
{
}

void DocumentSync::Register(Dispatcher &dispatcher)
{
    dispatcher.OnNotification("textDocument/didOpen", [this](const json &p) { Opened(p); });
    dispatcher.OnNotification("textDocument/didChange", [this](const json &p) { Changed(p); });
    dispatcher.OnNotification("textDocument/didClose", [this](const json &p) { Closed(p); });
    dispatcher.OnNotification("textDocument/didSave", [this](const json &p) { Saved(p); });
}

void DocumentSync::Reanalyse(const std::string &uri, OpenScript &script)
{
    // Touch must come first: the worker is given the new generation, so a result from an earlier
    // scheduling carries an older number and Accept can drop it.
    m_store.Touch(script);
    m_worker.Schedule(uri, script.generation, script.document.Text(), m_settings.edition);
}

void DocumentSync::Opened(const json &params)
{
    const json &item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    OpenScript &script = m_store.Open(uri, CodePage1252::FromUtf8(item.at("text").get<std::string>()),
                                      item.value("version", std::int64_t{0}));
    // The generation here is whatever Open gave the script; there is no Touch on this path.
    m_worker.Schedule(uri, script.generation, script.document.Text(), m_settings.edition);
}

void DocumentSync::Changed(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript *script = m_store.Find(uri);
    if (!script) {
        throw std::runtime_error("change to a document that is not open: " + uri);
    }
    // Check every change before applying any, so that a bad one leaves the
    // text as it was rather than half changed.
    const json &changes = params.at("contentChanges");
    for (const json &change : changes) {
        // The value is discarded; only a missing or non-string text, which throws, matters here.
        change.at("text").get<std::string>();
        if (change.contains("range")) {
            Protocol::ToPosition(change["range"].at("start"));
            Protocol::ToPosition(change["range"].at("end"));
        }
    }
    // The use is counted only once every change is known to be readable, so a rejected
    // notification leaves the script's recency as it was.
    m_store.Use(*script);
    TextDocument &document = script->document;
    // Changes apply in order, each to the text the previous one left; a change without a range
    // replaces the whole text.
    for (const json &change : changes) {
        std::string text = CodePage1252::FromUtf8(change["text"].get<std::string>());
        if (change.contains("range")) {
            document.Replace(Protocol::ToPosition(change["range"]["start"]),
                             Protocol::ToPosition(change["range"]["end"]), text);
        } else {
            document.ReplaceAll(std::move(text));
        }
    }
    // A notification without a version gets the old version plus one, so 7 becomes 8.
    document.SetVersion(params["textDocument"].value("version", document.Version() + 1));
    Reanalyse(uri, *script);
}

void DocumentSync::Closed(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    // Each part that keeps state by URI is told, so a later didOpen of the same URI starts afresh.
    m_store.Close(uri);
    m_worker.Forget(uri);
    m_structure.Forget(uri);
    m_diagnostics.Clear(uri);
}

void DocumentSync::Saved(const json &params)
{
    // A save is a natural point to want the diagnostics: a pending analysis
    // runs at once instead of after the pause.
    const std::string uri = Protocol::Uri(params);
    OpenScript *script = m_store.Find(uri);
    // Equal generations mean the newest text is already fully analysed, and nothing is scheduled;
    // a save of a URI that is not open is ignored.
    if (script && script->checkedGeneration != script->generation) {
        m_worker.Schedule(uri, script->generation, script->document.Text(), m_settings.edition,
                          AnalysisWorker::When::Now);
    }
}

}  // namespace lsp
