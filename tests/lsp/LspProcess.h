#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

// The real build/mapsmith-lsp behind two pipes, spoken to as a client does.
// Every wait has a time limit, so a server that hangs fails the test
// instead of stopping it.
class LspProcess {
public:
    explicit LspProcess(std::initializer_list<std::string> args = {});
    ~LspProcess();
    LspProcess(const LspProcess &) = delete;
    LspProcess &operator=(const LspProcess &) = delete;

    bool SendRaw(std::string_view bytes);
    bool Send(const nlohmann::json &message);
    // Several messages in one write, so that the server reads them together.
    bool SendTogether(const std::vector<nlohmann::json> &messages);
    int Request(const std::string &method, nlohmann::json params);
    void Notify(const std::string &method, nlohmann::json params);

    // The next message from the server, or nothing when none came in time.
    std::optional<nlohmann::json> Read(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Reads until a message matches; the others are dropped.
    std::optional<nlohmann::json> WaitFor(const std::function<bool(const nlohmann::json &)> &match,
                                          std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The response to request `id`.
    std::optional<nlohmann::json> Response(int id);
    // The result of a request sent now (null JSON when it failed).
    nlohmann::json Call(const std::string &method, nlohmann::json params);
    // The next diagnostics published for `uri`.
    std::optional<nlohmann::json> Diagnostics(const std::string &uri);

    // initialize + initialized, with the given options (the pause before
    // diagnostics is 0 unless the options say otherwise) and any more of
    // initialize's params (the workspace's folders).
    nlohmann::json Initialize(nlohmann::json options = nlohmann::json::object(),
                              const nlohmann::json &params = nlohmann::json::object());

    void CloseInput();
    // Stops reading the server's output, as a client that vanished.
    void CloseOutput();
    // The exit code, or nothing when the server did not end in time (it is
    // then killed).
    std::optional<int> WaitExit(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    bool Fill(std::chrono::steady_clock::time_point deadline);

    pid_t m_pid = -1;
    int m_in = -1;  // the server's standard input
    int m_out = -1;  // its standard output
    std::string m_buffer;
    int m_nextId = 1;
    std::optional<int> m_exitCode;
};
