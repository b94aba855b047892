/*
 * Drives a ShellRequestServer in this process from later starts run as the separate sender
 * program. The server's handler records every request it carries out. The tests cover where the
 * socket lives and who may use it, and handing over each kind of request. They also cover stale
 * sockets, a second server finding the first, removal of the socket file, and senders that leave
 * before the answer. The rest cover the gate that holds requests during a modal dialog, the queue
 * limit, and malformed or oversized input. The server works only while the event loop runs, so
 * every wait goes through RunUntil or RunFor.
 */
#include "framework/AfxMainWnd.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedModalHost.h"
#include "shell/ShellRequestClient.h"
#include "shell/ShellRequestGate.h"
#include "shell/ShellRequestServer.h"
#include "tests/app/QtPrinting.h"
#include "tests/app/RunUntil.h"
#include "tests/app/SendRaw.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A later start of the program in its own process: 0 when a running
// instance took its request, 1 when none did.
int RunSecondStart(const QString &socketPath, const QStringList &arguments, const QString &folder = {})
{
    QProcess process;
    process.setProgram(SHELL_REQUEST_SENDER);
    // The sender takes the socket as its first argument and parses the rest as the program's own
    // command line.
    process.setArguments(QStringList{socketPath} + arguments);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // The event loop must run while waiting: the server answering the sender lives in this same
    // process.
    EXPECT_TRUE(RunUntil([&] { return process.state() == QProcess::NotRunning; }));
    // A crashed or killed sender gives -1, which no case expects.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// What a crashed instance leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toLocal8Bit();
    // The path and the terminating zero, which the zeroed address already holds, must both fit in
    // sun_path.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    // Binding creates the socket file; closing it without listening leaves a file that no one
    // answers on.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

// Runs the event loop for a while, letting the server do its work.
void RunFor(int ms)
{
    // Used where a test must show that something did not happen, so there is no condition to wait
    // for.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listen is left to each test, so a gate can be set or a stale socket left before the
        // server starts.
        m_server.SetHandler([this](const ShellRequest &request) { m_handled.push_back(request); });
    }

    // Canonical, so expected paths match the ones the sender builds from its working folder, which
    // the system reports with links resolved.
    QString Folder() const { return QFileInfo(m_dir.path()).canonicalFilePath(); }
    bool HandledCountReaches(size_t count)
    {
        // At least, not exactly: callers compare the recorded requests themselves afterwards.
        return RunUntil([&] { return m_handled.size() >= count; });
    }

    // Declared before the server so its folder exists when the socket path is made. It also
    // outlives the server, since members are destroyed in reverse order.
    QTemporaryDir m_dir;
    ShellRequestServer m_server{m_dir.filePath("instance.socket")};
    std::vector<ShellRequest> m_handled;
};

TEST_F(SingleInstance, TheSocketIsPerUserInTheRuntimeFolder)
{
    const QString path = ShellRequestServer::DefaultSocketPath();
    // Relies on XDG_RUNTIME_DIR being set and usable in the test environment; the user id in the
    // name keeps users apart.
    EXPECT_EQ(QFileInfo(path).absolutePath(), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QString::number(getuid())));
}

TEST_F(SingleInstance, TheSocketFileIsOwnerOnly)
{
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other permission bit may be set on the socket file.
    EXPECT_EQ(QFileInfo(m_server.SocketPath()).permissions() & others, QFileDevice::Permissions());
}

TEST_F(SingleInstance, ASecondProcessHandsItsRequestsToTheFirst)
{
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    struct Case {
        QStringList arguments;
        ShellRequest expected;
    };
    // The cases cover a relative name with quotes, and both the - and / forms of switches.
    const Case cases[] = {
        {{"maps/desert \"sea\".rms"}, ShellRequest::Open(Folder() + "/maps/desert \"sea\".rms")},
        {{"-p", "b.rms"}, ShellRequest::Print(Folder() + "/b.rms")},
        {{"/pt", "c.rms", "Laser", "cups", "usb0"}, ShellRequest::PrintTo(Folder() + "/c.rms", "Laser", "cups", "usb0")},
    };
    for (const Case &c : cases) {
        const size_t before = m_handled.size();
        EXPECT_EQ(RunSecondStart(m_server.SocketPath(), c.arguments, Folder()), 0);
        // Each case must add exactly one request, checked by the final count.
        ASSERT_TRUE(HandledCountReaches(before + 1));
        EXPECT_EQ(m_handled.back(), c.expected);
    }
    EXPECT_EQ(m_handled.size(), std::size(cases));
}

TEST_F(SingleInstance, WithNoInstanceRunningTheSecondStartKeepsItsRequest)
{
    // First with no socket file at all, then with a stale one: both leave the request with the
    // sender.
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"a.rms"}), 1);
    LeaveStaleSocket(m_server.SocketPath());
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"a.rms"}), 1);
}

TEST_F(SingleInstance, ASocketLeftByADeadInstanceDoesNotBlockANewFirstInstance)
{
    LeaveStaleSocket(m_server.SocketPath());
    // Listen succeeds over the stale file, since no one answers on it.
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"/maps/a.rms"}), 0);
    ASSERT_TRUE(HandledCountReaches(1));
    EXPECT_EQ(m_handled.back(), ShellRequest::Open("/maps/a.rms"));
}

TEST_F(SingleInstance, ALaterServerFindsTheFirstRunningAndLeavesItServing)
{
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    {
        // Scoped, so destroying the later server is also checked: the first keeps its socket and
        // still serves the next line.
        ShellRequestServer later(m_server.SocketPath());
        EXPECT_EQ(later.Listen(), ShellRequestServer::ListenResult::AlreadyRunning);
        EXPECT_FALSE(later.IsListening());
    }
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"/maps/b.rms"}), 0);
    ASSERT_TRUE(HandledCountReaches(1));
    EXPECT_EQ(m_handled.back(), ShellRequest::Open("/maps/b.rms"));
}

TEST_F(SingleInstance, TheSocketFileGoesWithTheServerUnlessAnotherTookItsPlace)
{
    const QByteArray path = QFile::encodeName(m_server.SocketPath());
    // An optional so the server can be destroyed and rebuilt at chosen points; m_server only lends
    // its path and never listens here.
    std::optional<ShellRequestServer> server(std::in_place, m_server.SocketPath());
    ASSERT_EQ(server->Listen(), ShellRequestServer::ListenResult::Listening);
    ASSERT_TRUE(QFileInfo::exists(m_server.SocketPath()));
    server.reset();
    EXPECT_FALSE(QFileInfo::exists(m_server.SocketPath()));

    server.emplace(m_server.SocketPath());
    ASSERT_EQ(server->Listen(), ShellRequestServer::ListenResult::Listening);
    // Another start that got no answer has put its own socket there.
    ASSERT_EQ(::unlink(path.constData()), 0);
    LeaveStaleSocket(m_server.SocketPath());
    struct stat before;
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    server.reset();
    struct stat after;
    ASSERT_EQ(::stat(path.constData(), &after), 0) << "another's socket was removed";
    // Same inode: the destructor removes the file only while it is still the server's own.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A later start that gave up waiting carries out its request itself, so the
// running instance must not carry it out as well.
TEST_F(SingleInstance, ARequestWhoseSenderLeftBeforeTheAnswerIsNotCarriedOut)
{
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    {
        QLocalSocket leaving;
        leaving.connectToServer(m_server.SocketPath());
        ASSERT_TRUE(leaving.waitForConnected(10000));
        // The whole request and its zero are sent, but the socket closes on scope exit before any
        // answer is read.
        leaving.write(ShellRequest::Open("/maps/gone.rms").ToText().toUtf8() + '\0');
        ASSERT_TRUE(leaving.waitForBytesWritten(10000));
    }
    // Several of the server's retry periods, so a late attempt to carry the request out would have
    // shown.
    RunFor(3 * ShellRequestServer::kRetryMs);
    EXPECT_TRUE(m_handled.empty());
    EXPECT_EQ(SendRaw(m_server.SocketPath(), ShellRequest::Open("/maps/kept.rms").ToText().toUtf8() + '\0'), "1");
    ASSERT_TRUE(HandledCountReaches(1));
    // Only the later request was carried out; the abandoned one was dropped rather than queued.
    EXPECT_EQ(m_handled, (std::vector{ShellRequest::Open("/maps/kept.rms")}));
}

TEST(ShellRequestGate, OpenOnlyWhileTheMainWindowIsEnabledAndNoModalRuns)
{
    // With no main window set, requests are never accepted.
    EXPECT_FALSE(MainWindowAcceptsShellRequests());
    QWidget mainWindow;
    AfxSetMainWnd(&mainWindow);
    EXPECT_TRUE(MainWindowAcceptsShellRequests());
    mainWindow.setEnabled(false);
    EXPECT_FALSE(MainWindowAcceptsShellRequests());
    mainWindow.setEnabled(true);

    ScriptedModalHost host;
    bool openDuringModal = true;
    host.AnswerMessage([&](const MessageRequest &) {
        openDuringModal = MainWindowAcceptsShellRequests();
        return IDOK;
    });
    // The scripted host answers the modal message box; the gate is sampled from inside it.
    AfxMessageBox("busy");
    EXPECT_FALSE(openDuringModal);
    EXPECT_TRUE(MainWindowAcceptsShellRequests());
    // Cleared before the local widget is destroyed, so no later code sees a dangling main window.
    AfxSetMainWnd(nullptr);
}

TEST_F(SingleInstance, ARequestArrivingDuringAModalDialogWaitsForItToClose)
{
    QWidget mainWindow;
    AfxSetMainWnd(&mainWindow);
    // The gate is set before Listen, so no request can slip past it.
    m_server.SetGate(MainWindowAcceptsShellRequests);
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);

    ScriptedModalHost host;
    int secondStart = -1;
    bool handledDuringModal = true;
    host.AnswerMessage([&](const MessageRequest &) {
        // The sender gets a yes (exit 0) during the modal, so the request is queued, not refused.
        secondStart = RunSecondStart(m_server.SocketPath(), {"/maps/during.rms"});
        RunFor(3 * ShellRequestServer::kRetryMs);
        handledDuringModal = !m_handled.empty();
        return IDOK;
    });
    AfxMessageBox("About the Mapsmith");
    EXPECT_EQ(secondStart, 0);
    EXPECT_FALSE(handledDuringModal);

    // Carried out once the dialog has closed, before a later request.
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"/maps/after.rms"}), 0);
    ASSERT_TRUE(HandledCountReaches(2));
    // The held request runs first, so queued requests keep their arrival order.
    EXPECT_EQ(m_handled, (std::vector{ShellRequest::Open("/maps/during.rms"), ShellRequest::Open("/maps/after.rms")}));
    AfxSetMainWnd(nullptr);
}

TEST_F(SingleInstance, WhenTooManyRequestsWaitTheSecondStartKeepsItsOwn)
{
    // A gate that is always closed, so every accepted request waits in the queue.
    m_server.SetGate([] { return false; });
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    for (size_t i = 0; i < ShellRequestServer::kMaxQueuedRequests; ++i)
        ASSERT_EQ(SendRaw(m_server.SocketPath(), ShellRequest::Open(QString("/maps/%1.rms").arg(i)).ToText().toUtf8() + '\0'), "1");
    // One past the queue limit is answered no, so that start keeps its file and exits 1.
    EXPECT_EQ(RunSecondStart(m_server.SocketPath(), {"/maps/one-too-many.rms"}), 1);

    // An empty gate lets the queue drain through the handler.
    m_server.SetGate({});
    ASSERT_TRUE(HandledCountReaches(ShellRequestServer::kMaxQueuedRequests));
    EXPECT_EQ(m_handled.front(), ShellRequest::Open("/maps/0.rms"));
    // First and last in sending order confirm the queue is first in, first out.
    EXPECT_EQ(m_handled.back(), ShellRequest::Open(QString("/maps/%1.rms").arg(ShellRequestServer::kMaxQueuedRequests - 1)));
}

TEST_F(SingleInstance, MalformedOrOversizedRequestsChangeNothing)
{
    ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);

    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray answer;
    };
    const qsizetype limit = ShellRequestServer::kMaxRequestBytes;
    // A complete but invalid request is answered "0". Input that reaches the limit without its
    // zero is answered with nothing at all.
    const Case cases[] = {
        {"garbage", QByteArray("garbage\0", 8), "0"},
        {"empty path", QByteArray("[open(\"\")]\0", 11), "0"},
        {"unknown request", QByteArray("[close(\"/a.rms\")]\0", 18), "0"},
        {"a byte-order mark first", QByteArray("\xef\xbb\xbf[open(\"/a.rms\")]\0", 20), "0"},
        {"nothing but the end", QByteArray(1, '\0'), "0"},
        {"endless without an end", QByteArray(limit + 1000, 'x'), ""},
        {"a request past the limit", "[open(\"/" + QByteArray(limit, 'a') + "\")]" + QByteArray(1, '\0'), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SendRaw(m_server.SocketPath(), c.bytes), c.answer) << c.name;

    // A client that leaves halfway.
    {
        QLocalSocket leaving;
        leaving.connectToServer(m_server.SocketPath());
        ASSERT_TRUE(leaving.waitForConnected(10000));
        // No terminating zero, so the request is incomplete when the client leaves, and it must
        // not be carried out.
        leaving.write("[open(\"/maps/half.rms\")]");
        leaving.waitForBytesWritten(10000);
    }

    // Our own client refuses a request it knows is too long.
    EXPECT_FALSE(ShellRequestClient::HandOver(ShellRequest::Open('/' + QString(limit, 'c')), m_server.SocketPath()));

    // Lets pending reads and closes run before checking that nothing was handled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_handled.empty());
    EXPECT_TRUE(m_server.IsListening());

    // A client that connects and says nothing holds up no one: the longest
    // request that fits still goes through while it waits (until the
    // server closes it as idle).
    QLocalSocket silent;
    silent.connectToServer(m_server.SocketPath());
    ASSERT_TRUE(silent.waitForConnected(10000));
    // The text is 7 bytes before the path and 3 after, so a path of limit - 10 characters gives
    // exactly limit bytes before the zero.
    const QString longPath = '/' + QString(limit - 11, 'b');  // the request is exactly the limit
    // Sent while the silent client is still connected.
    EXPECT_EQ(SendRaw(m_server.SocketPath(), ShellRequest::Open(longPath).ToText().toUtf8() + '\0'), "1");
    ASSERT_TRUE(HandledCountReaches(1));
    EXPECT_EQ(m_handled.back(), ShellRequest::Open(longPath));
}

}  // namespace
