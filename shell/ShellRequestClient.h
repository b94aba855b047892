#pragma once

#include "shell/ShellRequest.h"
#include "shell/ShellRequestServer.h"

#include <QString>

// A later start's end of the single-instance channel.
class ShellRequestClient {
public:
    static constexpr int kConnectTimeoutMs = 1000;
    static constexpr int kAnswerTimeoutMs = 5000;

    // Hands the request to the running instance. True when an instance of
    // this user took it; false when none answers, one of another user
    // listens, or the instance refused it, so the caller carries the request
    // out itself.
    static bool HandOver(const ShellRequest &request,
                         const QString &socketPath = ShellRequestServer::DefaultSocketPath());
};
