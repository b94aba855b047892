/*
 * Runs the built language server as a child process joined by two pipes and speaks its framed
 * JSON-RPC over them for the tests. Outgoing messages are serialized behind a Content-Length
 * header and written whole; incoming bytes collect in a buffer that Read cuts into messages,
 * reading more only when no complete one is held. WaitFor, Response, Call and Diagnostics all
 * build on Read and discard each message their predicate rejects, so a message passed over while
 * waiting for another is lost. Request ids count up from m_nextId, and the destructor closes the
 * server's input and kills it unless WaitExit saw it exit.
 */
#include "tests/lsp/LspProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using nlohmann::json;

LspProcess::LspProcess(std::initializer_list<std::string> args)
{
    // Writing to a server that has exited would otherwise raise SIGPIPE and end the test run;
    // ignored, the write fails with EPIPE and SendRaw returns false.
    std::signal(SIGPIPE, SIG_IGN);
    int toServer[2];
    int fromServer[2];
    // O_CLOEXEC closes these descriptors at exec; dup2 clears the flag on its copies, so only
    // stdin and stdout reach the server.
    if (pipe2(toServer, O_CLOEXEC) != 0 || pipe2(fromServer, O_CLOEXEC) != 0) {
        return;
    }
    const std::string program = std::string(MAPSMITH_BUILD_DIR) + "/mapsmith-lsp";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    m_pid = fork();
    if (m_pid == 0) {
        dup2(toServer[0], STDIN_FILENO);
        dup2(fromServer[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        std::vector<char *> raw;
        for (std::string &a : argv) {
            raw.push_back(a.data());
        }
        raw.push_back(nullptr);
        // execv takes a null-terminated array of mutable char pointers, hence data() on the
        // copies; if exec fails, _exit(127) ends the child without running the parent's
        // destructors or flushing its buffers.
        execv(program.c_str(), raw.data());
        _exit(127);
    }
    // The parent closes the child's ends so that each side sees end of file once the other closes
    // its end.
    close(toServer[0]);
    close(fromServer[1]);
    m_in = toServer[1];
    m_out = fromServer[0];
}

LspProcess::~LspProcess()
{
    CloseInput();
    // A server that WaitExit already reaped is left alone; any other is killed and reaped so that
    // no zombie remains.
    if (m_pid > 0 && !m_exitCode) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) {
        close(m_out);
    }
}

bool LspProcess::SendRaw(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = write(m_in, bytes.data(), bytes.size());
        // A write interrupted by a signal is retried, and a partial write loops on the remainder.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

namespace {

std::string Framed(const json &message)
{
    const std::string body = message.dump();
    // Content-Length counts the bytes of the dumped body; {"id":4} gives "Content-Length: 8".
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

bool LspProcess::Send(const json &message)
{
    return SendRaw(Framed(message));
}

bool LspProcess::SendTogether(const std::vector<json> &messages)
{
    std::string batch;
    for (const json &message : messages)
        batch += Framed(message);
    return SendRaw(batch);
}

int LspProcess::Request(const std::string &method, json params)
{
    const int id = m_nextId++;
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    return id;
}

void LspProcess::Notify(const std::string &method, json params)
{
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

// Waits at most until deadline and appends one read of up to 64 KiB; false on timeout, poll error,
// end of file or read error.
bool LspProcess::Fill(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return false;
    }
    pollfd fd{m_out, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
        return false;
    }
    char chunk[65536];
    const ssize_t got = read(m_out, chunk, sizeof chunk);
    if (got <= 0) {
        return false;
    }
    m_buffer.append(chunk, static_cast<std::size_t>(got));
    return true;
}

std::optional<json> LspProcess::Read(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::size_t headerEnd = m_buffer.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            const std::size_t at = m_buffer.find("Content-Length: ");
            // The digits lie between the 16 characters of "Content-Length: " and the blank line;
            // the body is taken only once it is fully buffered, and extra bytes stay for the next
            // Read.
            const std::size_t length = std::stoul(m_buffer.substr(at + 16, headerEnd - at - 16));
            if (m_buffer.size() >= headerEnd + 4 + length) {
                // json::parse throws on a malformed body.
                json message = json::parse(m_buffer.substr(headerEnd + 4, length));
                m_buffer.erase(0, headerEnd + 4 + length);
                return message;
            }
        }
        if (!Fill(deadline)) {
            return std::nullopt;
        }
    }
}

std::optional<json> LspProcess::WaitFor(const std::function<bool(const json &)> &match,
                                        std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Each Read gets only the time left, so the whole wait keeps to limit even while rejected
        // messages arrive.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        auto message = Read(left);
        if (!message || match(*message)) {
            return message;
        }
    }
}

std::optional<json> LspProcess::Response(int id)
{
    // A message with an id but no method is a response; a server request reusing the id is not
    // matched.
    return WaitFor([id](const json &m) { return m.contains("id") && m["id"] == id && !m.contains("method"); });
}

json LspProcess::Call(const std::string &method, json params)
{
    const auto response = Response(Request(method, std::move(params)));
    // An error response or a timeout gives a null json.
    return response && response->contains("result") ? (*response)["result"] : json();
}

std::optional<json> LspProcess::Diagnostics(const std::string &uri)
{
    return WaitFor([&uri](const json &m) {
        return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri;
    });
}

json LspProcess::Initialize(json options, const json &params)
{
    // Tests get a diagnostics delay of 0 unless they pass their own.
    if (!options.contains("diagnosticsDelay")) {
        options["diagnosticsDelay"] = 0;
    }
    json initialize = {{"processId", nullptr},
                       {"rootUri", nullptr},
                       {"capabilities", json::object()},
                       {"initializationOptions", std::move(options)}};
    // update replaces top-level keys, so a caller's key replaces the whole default value.
    initialize.update(params);
    const json result = Call("initialize", std::move(initialize));
    // initialized is sent only after the initialize response, as the protocol requires.
    Notify("initialized", json::object());
    return result;
}

void LspProcess::CloseInput()
{
    if (m_in >= 0) {
        close(m_in);
        // Reset to -1 so a second call or the destructor does not close the descriptor again.
        m_in = -1;
    }
}

void LspProcess::CloseOutput()
{
    if (m_out >= 0) {
        close(m_out);
        m_out = -1;
    }
}

std::optional<int> LspProcess::WaitExit(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls with WNOHANG every 5 ms until the deadline.
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The exit status on a normal exit, else 128 plus the signal number; stored so the
            // destructor won't kill a reaped pid.
            m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return m_exitCode;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}
