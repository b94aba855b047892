/*
 * Decides whether a start serves requests only, hands a command line's request to a running
 * instance, and otherwise carries out the requests its ShellRequestServer takes. The constructor
 * wires the server's gate and handler, but requests arrive only after Listen. An Open switches the
 * run to ForUser for good, so no later print ends it.
 */
#include "shell/ShellRequestHandler.h"

#include "framework/CCommandLineInfo.h"
#include "framework/CWinApp.h"
#include "shell/ShellRequestClient.h"
#include "shell/ShellRequestGate.h"

#include <utility>

ShellRequestHandler::Run ShellRequestHandler::RunOf(const CCommandLineInfo &info)
{
    const bool serveOnly = info.m_nShellCommand == CCommandLineInfo::ShellCommand::FileDDE || info.m_bRunEmbedded
                           || info.m_bRunAutomated;
    return serveOnly ? Run::ForRequestsOnly : Run::ForUser;
}

bool ShellRequestHandler::HandOver(const CCommandLineInfo &info, const QString &socketPath)
{
    const std::optional<ShellRequest> request = ShellRequest::FromCommandLine(info);
    // A command line with no open or print request gives no request, so false comes back and this
    // start carries on by itself.
    return request && ShellRequestClient::HandOver(*request, socketPath);
}

ShellRequestHandler::ShellRequestHandler(CWinApp &app, Run run, QString socketPath)
    : m_app(app)
    , m_run(run)
    , m_server(std::move(socketPath))
{
    m_server.SetGate(MainWindowAcceptsShellRequests);
    // The lambda keeps this; the server is a member and is destroyed with the handler, so it never
    // calls into a handler that is gone.
    m_server.SetHandler([this](const ShellRequest &request) { OnShellRequest(request); });
}

void ShellRequestHandler::Listen()
{
    // Failing to listen (another instance, no runtime folder) leaves this
    // instance working on its own.
    m_server.Listen();
}

void ShellRequestHandler::OnShellRequest(const ShellRequest &request)
{
    switch (request.kind) {
    case ShellRequest::Kind::Open:
        Open(request.path);
        break;
    case ShellRequest::Kind::Print:
    case ShellRequest::Kind::PrintTo:
        Print(request);
        break;
    }
}

void ShellRequestHandler::Open(const QString &path)
{
    // From now on the user works in this instance, so a later print must not exit it.
    m_run = Run::ForUser;
    if (CMDIFrameWnd *frame = m_app.GetMainFrame()) {
        // Only the minimized flag is cleared, so a maximized or full-screen window stays as it
        // was.
        frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
        frame->show();
        frame->raise();
        frame->activateWindow();
    }
    m_app.OpenDocumentFile(path);
}

void ShellRequestHandler::Print(const ShellRequest &request)
{
    if (!m_app.GetMainFrame())
        return;
    const std::optional<QString> printer = request.kind == ShellRequest::Kind::PrintTo
                                               ? std::optional<QString>(request.printer)
                                               : std::nullopt;
    // A print that fails leaves the instance running, even one that serves requests only.
    if (!m_app.PrintDocumentFile(request.path, printer))
        return;
    if (m_run == Run::ForRequestsOnly)
        m_app.OnAppExit();
}
