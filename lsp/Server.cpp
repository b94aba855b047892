/*
 * Runs the language server's message loop: it owns the writer, the input queue, the settings, the
 * document store, the analysis worker and every handler group. The constructor wires these
 * together and registers all their handlers with one dispatcher. Run pops events from the input
 * queue in order and handles each one on the calling thread. HandleMessage keeps the life cycle:
 * before initialize only initialize and exit are served, and after shutdown requests are refused.
 * Configure applies client options, warning the user about values it rejects, and reanalyses every
 * open script when the edition or the severities change.
 */
#include "lsp/Server.h"

#include "language/DiagnosticCatalog.h"

#include <algorithm>
#include <cstdio>

namespace lsp {

using nlohmann::json;

// Members are built in their declaration order, which puts the settings and the store before the
// worker and the handler groups that take references to them.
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
              // A finished analysis becomes an event on the input queue, so it is applied on the
              // loop thread with everything else.
              m_input.Push(std::move(event));
          },
          m_settings.diagnosticsDelay)
    , m_background(m_writer)
    , m_dispatcher(m_background)
    , m_diagnostics(m_store, m_settings, m_writer)
    , m_structure(m_store)
    , m_sync(m_store, m_settings, m_worker, m_diagnostics, m_structure)
    , m_editing(m_store, m_settings)
    , m_formatting(m_store)
    , m_names(m_store)
    , m_selection(m_store)
    , m_links(m_store, m_settings)
    , m_workspace(m_store)
{
    // Answers written on other threads can find the client gone while this
    // thread waits for input that may never come: end the session then too.
    m_writer.SetOnBroken([this] { m_input.Push(InputEvent{}); });
    m_dispatcher.OnRequest("initialize", [this](const json &p) { return Initialize(p); });
    m_dispatcher.OnRequest("shutdown", [this](const json &) {
        // Requests before the shutdown are answered before it.
        m_background.Finish();
        // From here HandleMessage refuses every request, and exit makes Run return 0.
        m_state = State::ShutDown;
        return json(nullptr);
    });
    // Only sets a flag; Run checks it right after this message and returns.
    m_dispatcher.OnNotification("exit", [this](const json &) { m_exit = true; });
    // Cancels that find no request waiting for the request thread: it may
    // wait on the background thread.
    m_dispatcher.OnNotification("$/cancelRequest", [this](const json &p) { m_background.Cancel(p.at("id")); });
    m_dispatcher.OnNotification("workspace/didChangeConfiguration", [this](const json &p) {
        // Options may sit under a "mapsmith" key or be the settings object itself.
        const json settings = p.value("settings", json::object());
        Configure(settings.is_object() && settings.contains("mapsmith") ? settings["mapsmith"] : settings);
    });
    // Each group registers its own methods on the one dispatcher.
    m_diagnostics.Register(m_dispatcher);
    m_sync.Register(m_dispatcher);
    m_editing.Register(m_dispatcher);
    m_formatting.Register(m_dispatcher);
    m_structure.Register(m_dispatcher);
    m_names.Register(m_dispatcher);
    m_selection.Register(m_dispatcher);
    m_links.Register(m_dispatcher);
    m_workspace.Register(m_dispatcher);
}

int Server::Run()
{
    m_input.Start();
    for (;;) {
        InputEvent event = m_input.Pop();
        switch (event.kind) {
        case InputEvent::Kind::End:
            // The input ended: 0 only after a shutdown, otherwise 1.
            return m_state == State::ShutDown ? 0 : 1;
        case InputEvent::Kind::Unreadable:
            std::fprintf(stderr, "mapsmith-lsp: %s\n", event.error.c_str());
            // Input that could not be read as a message is logged and answered with the error code
            // and id the queue found.
            m_writer.Write(Dispatcher::Error(event.id, event.code, event.error));
            break;
        case InputEvent::Kind::Cancelled:
            // A request cancelled before it ran gets the RequestCancelled error.
            m_writer.Write(Dispatcher::Error(event.message["id"], ErrorCode::RequestCancelled,
                                             "The request was cancelled"));
            break;
        case InputEvent::Kind::AnalysisDone:
            Analysed(event);
            break;
        case InputEvent::Kind::Message:
            HandleMessage(event.message);
            // Exit is checked right after its message, so nothing queued after it is handled.
            if (m_exit) {
                return m_state == State::ShutDown ? 0 : 1;
            }
            break;
        }
        m_store.Trim();
        // Once the client can no longer be written to, the session ends with 1.
        if (m_writer.Broken()) {
            return 1;
        }
    }
}

void Server::HandleMessage(const json &message)
{
    const bool isObject = message.is_object();
    // Requests carry both an id and a method; notifications have no id, so they never get an error
    // answer below.
    const bool request = isObject && message.contains("id") && message.contains("method");
    const std::string method =
        isObject && message.contains("method") && message["method"].is_string() ? message["method"].get<std::string>() : "";
    // Before initialize, requests other than initialize get ServerNotInitialized; after shutdown
    // they get InvalidRequest; notifications other than exit are dropped in both states.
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
    // A second initialize, or one after shutdown, is refused.
    if (method == "initialize" && m_state != State::Starting && request) {
        m_writer.Write(Dispatcher::Error(message["id"], ErrorCode::InvalidRequest, "The server is already initialized"));
        return;
    }
    // The dispatcher answers only requests it runs here; notifications give nothing to write.
    if (auto response = m_dispatcher.Handle(message)) {
        m_writer.Write(*response);
    }
}

json Server::Initialize(const json &params)
{
    const json::json_pointer snippets("/capabilities/textDocument/completion/completionItem/snippetSupport");
    // Snippets are used only when the client sets the capability to true.
    m_settings.snippets = params.is_object() && params.contains(snippets) && params.at(snippets) == true;
    if (params.is_object()) {
        m_workspace.Initialize(params);
    }
    if (params.is_object() && params.contains("initializationOptions")) {
        // initializationOptions go through the same checks as later configuration changes.
        Configure(params["initializationOptions"]);
    }
    // Running is set before the capabilities are sent, so the client's next message is served.
    m_state = State::Running;
    // Change kind 2 asks the client for incremental edits.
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
        {"renameProvider", {{"prepareProvider", true}}},
        {"selectionRangeProvider", true},
        {"documentLinkProvider", {{"resolveProvider", false}}},
        {"workspaceSymbolProvider", true},
        {"workspace", {{"workspaceFolders", {{"supported", true}, {"changeNotifications", true}}}}},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
        {"semanticTokensProvider",
         {{"legend", SemanticTokens::Legend()}, {"full", {{"delta", true}}}, {"range", true}}},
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
        // Only an unsigned whole number up to 10000 is taken; negative, fractional or larger
        // values keep the old delay.
        if (delay.is_number_unsigned() && delay.get<std::uint64_t>() <= 10000) {
            m_settings.diagnosticsDelay = std::chrono::milliseconds(delay.get<std::uint64_t>());
            // The worker gets the new pause too, since it took the delay once when it was built.
            m_worker.SetPause(m_settings.diagnosticsDelay);
        } else {
            Warn("diagnosticsDelay must be a whole number of milliseconds from 0 to 10000; keeping "
                 + std::to_string(m_settings.diagnosticsDelay.count()));
        }
    }
    if (const std::string warning = m_formatting.Configure(options); !warning.empty()) {
        Warn(warning);
    }
    if (options.contains("includePaths")) {
        const json &paths = options["includePaths"];
        std::vector<std::string> folders;
        for (const json &path : paths.is_array() ? paths : json::array()) {
            if (path.is_string() && !path.get_ref<const std::string &>().empty()) {
                folders.push_back(path.get<std::string>());
            }
        }
        // Strings that are not empty are kept even when others are refused, e.g. ["a", 3, ""]
        // keeps "a" and warns; a value that is not a list clears the folders.
        if (!paths.is_array() || folders.size() != paths.size()) {
            Warn("includePaths must be a list of folders; ignored: " + paths.dump());
        }
        m_settings.includePaths = std::move(folders);
    }
    if (options.contains("severity")) {
        ConfigureSeverities(options["severity"]);
    }
    // The edition comes last: the early returns below skip nothing else.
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
    // The same edition again does not reanalyse every script.
    if (*edition == m_settings.edition) {
        return;
    }
    m_settings.edition = *edition;
    for (auto &[uri, script] : m_store.All()) {
        m_sync.Reanalyse(uri, script);
    }
}

void Server::ConfigureSeverities(const json &chosen)
{
    static const std::map<std::string, std::optional<int>, std::less<>> kLevels = {
        {"error", 1}, {"warning", 2}, {"information", 3}, {"hint", 4}, {"off", std::nullopt}};
    const auto catalog = rms::DiagnosticCatalog::All();
    std::map<std::string, std::optional<int>, std::less<>> severities;
    // A value that is not an object is refused whole, and the severities become empty.
    std::string refused = chosen.is_object() ? "" : chosen.dump();
    const json entries = chosen.is_object() ? chosen : json::object();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const std::string &code = entry.key();
        const json &level = entry.value();
        // Codes must be in the diagnostic catalog, and levels one of the five names.
        const bool known = std::any_of(catalog.begin(), catalog.end(),
                                       [&code](const rms::DiagnosticText &text) { return text.code == code; });
        const auto found = level.is_string() ? kLevels.find(level.get_ref<const std::string &>()) : kLevels.end();
        if (!known || found == kLevels.end()) {
            refused += (refused.empty() ? "" : ", ") + code + ": " + level.dump();
            continue;
        }
        // "off" stores no number, which leaves that diagnostic out.
        severities[code] = found->second;
    }
    if (!refused.empty()) {
        Warn("Ignored in severity (known codes with error, warning, information, hint or off): " + refused);
    }
    // Unchanged choices do not reanalyse every open script.
    if (severities == m_settings.severities) {
        return;
    }
    m_settings.severities = std::move(severities);
    for (auto &[uri, script] : m_store.All()) {
        m_sync.Reanalyse(uri, script);
    }
}

void Server::Warn(const std::string &message)
{
    std::fprintf(stderr, "mapsmith-lsp: %s\n", message.c_str());
    // Message type 2 shows the text as a warning in the client.
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "window/showMessage"},
                    {"params", {{"type", 2}, {"message", message}}}});
}

void Server::Analysed(const InputEvent &event)
{
    OpenScript *script = m_store.Find(event.uri);
    // The script may have closed meanwhile; Accept decides from the generation whether the
    // analysis still fits, and only then are diagnostics published.
    if (script && DocumentStore::Accept(*script, event.generation, event.analysis)) {
        m_diagnostics.Publish(event.uri, *script);
    }
}

}  // namespace lsp
