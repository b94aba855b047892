#include "lsp/Server.h"

#include <cstdio>

namespace lsp {

using nlohmann::json;

Server::Server(int in, int out, std::string version)
    : m_version(std::move(version))
    , m_writer(out)
    , m_input(in)
    , m_worker(
          [this](const std::string &uri, std::uint64_t generation, std::shared_ptr<const rms::Analysis> analysis) {
              InputEvent event;
              event.kind = InputEvent::Kind::AnalysisDone;
              event.uri = uri;
              event.generation = generation;
              event.analysis = std::move(analysis);
              m_input.Push(std::move(event));
          },
          m_settings.diagnosticsDelay)
    , m_diagnostics(m_store, m_settings, m_writer)
    , m_sync(m_store, m_settings, m_worker, m_diagnostics)
    , m_editing(m_store, m_settings)
    , m_formatting(m_store)
    , m_structure(m_store)
    , m_names(m_store)
{
    m_dispatcher.OnRequest("initialize", [this](const json &p) { return Initialize(p); });
    m_dispatcher.OnRequest("shutdown", [this](const json &) {
        m_state = State::ShutDown;
        return json(nullptr);
    });
    m_dispatcher.OnNotification("exit", [this](const json &) { m_exit = true; });
    m_dispatcher.OnNotification("workspace/didChangeConfiguration", [this](const json &p) {
        const json settings = p.value("settings", json::object());
        Configure(settings.is_object() && settings.contains("mapsmith") ? settings["mapsmith"] : settings);
    });
    m_diagnostics.Register(m_dispatcher);
    m_sync.Register(m_dispatcher);
    m_editing.Register(m_dispatcher);
    m_formatting.Register(m_dispatcher);
    m_structure.Register(m_dispatcher);
    m_names.Register(m_dispatcher);
}

int Server::Run()
{
    m_input.Start();
    for (;;) {
        InputEvent event = m_input.Pop();
        switch (event.kind) {
        case InputEvent::Kind::End:
            return m_state == State::ShutDown ? 0 : 1;
        case InputEvent::Kind::Unreadable:
            std::fprintf(stderr, "mapsmith-lsp: %s\n", event.error.c_str());
            m_writer.Write(Dispatcher::Error(nullptr, ErrorCode::ParseError, event.error));
            break;
        case InputEvent::Kind::Cancelled:
            m_writer.Write(Dispatcher::Error(event.message["id"], ErrorCode::RequestCancelled,
                                             "The request was cancelled"));
            break;
        case InputEvent::Kind::AnalysisDone:
            Analysed(event);
            break;
        case InputEvent::Kind::Message:
            HandleMessage(event.message);
            if (m_exit) {
                return m_state == State::ShutDown ? 0 : 1;
            }
            break;
        }
        if (m_writer.Broken()) {
            return 1;
        }
    }
}

void Server::HandleMessage(const json &message)
{
    const bool isObject = message.is_object();
    const bool request = isObject && message.contains("id") && message.contains("method");
    const std::string method =
        isObject && message.contains("method") && message["method"].is_string() ? message["method"].get<std::string>() : "";
    if (method != "exit" && method != "initialize" && m_state != State::Running && isObject
        && message.contains("method")) {
        if (request) {
            const bool starting = m_state == State::Starting;
            m_writer.Write(Dispatcher::Error(message["id"],
                                             starting ? ErrorCode::ServerNotInitialized : ErrorCode::InvalidRequest,
                                             starting ? "The server is not initialized yet" : "The server is shut down"));
        }
        return;
    }
    if (method == "initialize" && m_state != State::Starting && request) {
        m_writer.Write(Dispatcher::Error(message["id"], ErrorCode::InvalidRequest, "The server is already initialized"));
        return;
    }
    if (auto response = m_dispatcher.Handle(message)) {
        m_writer.Write(*response);
    }
}

json Server::Initialize(const json &params)
{
    if (params.is_object() && params.contains("initializationOptions")) {
        Configure(params["initializationOptions"]);
    }
    m_state = State::Running;
    const json sync = {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}};
    const json capabilities = {
        {"positionEncoding", "utf-16"},
        {"textDocumentSync", sync},
        {"completionProvider", {{"resolveProvider", true}, {"triggerCharacters", {"<", "#"}}}},
        {"hoverProvider", true},
        {"signatureHelpProvider", {{"triggerCharacters", {" "}}, {"retriggerCharacters", {" "}}}},
        {"documentSymbolProvider", true},
        {"foldingRangeProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
        {"semanticTokensProvider", {{"legend", StructureFeatures::Legend()}, {"full", true}}},
    };
    return {{"capabilities", capabilities}, {"serverInfo", {{"name", "mapsmith-lsp"}, {"version", m_version}}}};
}

void Server::Configure(const json &options)
{
    if (!options.is_object()) {
        return;
    }
    if (options.contains("diagnosticsDelay")) {
        const json &delay = options["diagnosticsDelay"];
        if (delay.is_number_unsigned() && delay.get<std::uint64_t>() <= 10000) {
            m_settings.diagnosticsDelay = std::chrono::milliseconds(delay.get<std::uint64_t>());
            m_worker.SetPause(m_settings.diagnosticsDelay);
        } else {
            Warn("diagnosticsDelay must be a whole number of milliseconds from 0 to 10000; keeping "
                 + std::to_string(m_settings.diagnosticsDelay.count()));
        }
    }
    if (const std::string warning = m_formatting.Configure(options); !warning.empty()) {
        Warn(warning);
    }
    if (!options.contains("edition")) {
        return;
    }
    const json &name = options["edition"];
    const auto edition = name.is_string() ? rms::ParseEdition(name.get<std::string>()) : std::nullopt;
    if (!edition) {
        Warn("Unknown edition " + name.dump() + ": use classic, remaster, patch or current; keeping "
             + std::string(rms::EditionName(m_settings.edition)));
        return;
    }
    if (*edition == m_settings.edition) {
        return;
    }
    m_settings.edition = *edition;
    for (auto &[uri, script] : m_store.All()) {
        m_sync.Reanalyse(uri, script);
    }
}

void Server::Warn(const std::string &message)
{
    std::fprintf(stderr, "mapsmith-lsp: %s\n", message.c_str());
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "window/showMessage"},
                    {"params", {{"type", 2}, {"message", message}}}});
}

void Server::Analysed(const InputEvent &event)
{
    OpenScript *script = m_store.Find(event.uri);
    if (script && DocumentStore::Accept(*script, event.generation, event.analysis)) {
        m_diagnostics.Publish(event.uri, *script);
    }
}

}  // namespace lsp
