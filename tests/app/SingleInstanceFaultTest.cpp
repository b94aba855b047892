// The single-instance channel under attack and under faults: another user
// on the machine, a shared temporary folder, running out of descriptors.
#include "shell/PrivateRuntimeFolder.h"
#include "tests/app/RunUntil.h"
#include "tests/app/SendRaw.h"
#include "shell/ShellRequestClient.h"
#include "shell/ShellRequestServer.h"
#include "tests/app/QtPrinting.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr uid_t kOtherUser = 65534;

void RunFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

sockaddr_un AddressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof address.sun_path - 1));
    return address;
}

TEST(PrivateRuntimeFolder, TheRuntimeFolderIsUsedOnlyWhenItIsPrivate)
{
    QTemporaryDir root;
    const QString runtime = root.filePath("runtime");
    const QString temp = root.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QDir().mkpath(temp));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    EXPECT_EQ(PrivateRuntimeFolder::Find(runtime, temp), runtime);

    // Unset, relative or open to others: our own folder below the temporary one, made owner-only.
    const QString own = QString("%1/mapsmith-%2").arg(temp).arg(getuid());
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0755), 0);
    for (const QString &unusable : {QString(), QString("relative/runtime"), runtime}) {
        EXPECT_EQ(PrivateRuntimeFolder::Find(unusable, temp), own) << unusable.toStdString();
        struct stat status;
        ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u);
    }
}

TEST(PrivateRuntimeFolder, AFolderSomeoneElseMadeFirstIsRefused)
{
    QTemporaryDir root;
    const QString temp = root.path();
    const QString own = QString("%1/mapsmith-%2").arg(temp).arg(getuid());
    const QByteArray ownName = QFile::encodeName(own);

    // Open to everyone.
    ASSERT_EQ(::mkdir(ownName.constData(), 0777), 0);
    ASSERT_EQ(::chmod(ownName.constData(), 01777), 0);
    EXPECT_FALSE(PrivateRuntimeFolder::Find({}, temp));
    ASSERT_EQ(::rmdir(ownName.constData()), 0);

    // A symbolic link to a private-looking folder elsewhere.
    const QString elsewhere = root.filePath("elsewhere");
    ASSERT_EQ(::mkdir(QFile::encodeName(elsewhere).constData(), 0700), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), ownName.constData()), 0);
    EXPECT_FALSE(PrivateRuntimeFolder::Find({}, temp));
    ASSERT_EQ(::unlink(ownName.constData()), 0);

    // Owner-only, but owned by another user.
    if (getuid() != 0)
        GTEST_SKIP() << "making a folder owned by another user needs root";
    ASSERT_EQ(::mkdir(ownName.constData(), 0700), 0);
    ASSERT_EQ(::chown(ownName.constData(), kOtherUser, kOtherUser), 0);
    EXPECT_FALSE(PrivateRuntimeFolder::Find({}, temp));
}

// Another user listens on the socket path first (as they could in a shared
// folder): the start neither hands them its file nor takes them for an
// instance, and runs as the first instance itself.
TEST(SingleInstanceFaults, AListenerOfAnotherUserIsNeverHandedARequest)
{
    if (getuid() != 0)
        GTEST_SKIP() << "listening as a second user needs root";
    QTemporaryDir root;
    const QString shared = root.filePath("shared");
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QString socketPath = shared + "/instance.socket";
    const sockaddr_un address = AddressOf(socketPath);

    int ready[2];
    int heard[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(heard), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Only async-signal-safe calls from here on.
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(fd, 8) != 0)
            ::_exit(4);
        (void)!::write(ready[1], "r", 1);
        // Answer "taken" to every connection, and pass on what was said.
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client < 0)
                ::_exit(5);
            char buffer[256];
            ssize_t got;
            while ((got = ::read(client, buffer, sizeof buffer)) > 0) {
                (void)!::write(heard[1], buffer, static_cast<size_t>(got));
                (void)!::write(client, "1", 1);
            }
            ::close(client);
        }
    }
    ::close(ready[1]);
    ::close(heard[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's listener did not start";

    EXPECT_FALSE(ShellRequestClient::HandOver(ShellRequest::Open("/home/victim/secret.rms"), socketPath));
    ShellRequestServer first(socketPath);
    EXPECT_EQ(first.Listen(), ShellRequestServer::ListenResult::Listening);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_EQ(status.st_uid, getuid()) << "the instance listens on a socket of its own";

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    char buffer[256];
    const int flags = ::fcntl(heard[0], F_GETFL);
    ::fcntl(heard[0], F_SETFL, flags | O_NONBLOCK);
    EXPECT_LE(::read(heard[0], buffer, sizeof buffer), 0) << "the other user heard a path";
    ::close(ready[0]);
    ::close(heard[0]);
}

// Something other than a regular file where the start lock goes, a named pipe
// (which blocks whoever opens it to read) or as root a device node of the
// test's own, is neither opened nor disturbed: the start goes on without the
// lock and listens.
TEST(SingleInstanceFaults, AStartLockThatIsNoRegularFileIsLeftAlone)
{
    struct Case {
        const char *name;
        mode_t type;
    };
    std::vector<Case> cases = {{"pipe", S_IFIFO}};
    if (getuid() == 0)
        cases.push_back({"device", S_IFCHR});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString socketPath = dir.filePath("instance.socket");
        const QByteArray lockPath = QFile::encodeName(socketPath + ".lock");
        ASSERT_EQ(::mknod(lockPath.constData(), c.type | 0600, c.type == S_IFCHR ? ::makedev(1, 5) : 0), 0);
        ShellRequestServer server(socketPath);
        EXPECT_EQ(server.Listen(), ShellRequestServer::ListenResult::Listening);
        struct stat status;
        ASSERT_EQ(::lstat(lockPath.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT, c.type);
    }
}

// A running instance whose queue of connections is full does not answer in
// time; a new start must not take that for a dead instance and replace its
// socket, which would leave the instance unreachable for good.
TEST(SingleInstanceFaults, ABusyInstanceKeepsItsSocket)
{
    QTemporaryDir dir;
    const QString socketPath = dir.filePath("instance.socket");
    const sockaddr_un address = AddressOf(socketPath);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> waiting;
    for (;;) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(client, 0);
        waiting.push_back(client);
        if (::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ASSERT_EQ(errno, EAGAIN) << "the queue is full";
            break;
        }
    }
    struct stat before;
    ASSERT_EQ(::stat(address.sun_path, &before), 0);

    ShellRequestServer second(socketPath);
    EXPECT_EQ(second.Listen(), ShellRequestServer::ListenResult::AlreadyRunning);
    EXPECT_FALSE(second.IsListening());
    struct stat after;
    ASSERT_EQ(::stat(address.sun_path, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the socket was replaced";

    // Once the instance takes the waiting connections, it is reached again.
    for (int taken; (taken = ::accept(listener, nullptr, nullptr)) >= 0;)
        ::close(taken);
    const int late = ::socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(::connect(late, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(late);
    for (const int fd : waiting)
        ::close(fd);
    ::close(listener);
}

// The lowest descriptor limit under which every descriptor below it is in
// use, plus spare: the next spare + 1 descriptors cannot all be had.
class DescriptorLimit {
public:
    explicit DescriptorLimit(int spare)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        int highest = 0;
        if (DIR *dir = ::opendir("/proc/self/fd")) {
            while (const dirent *entry = ::readdir(dir))
                highest = std::max(highest, std::atoi(entry->d_name));
            ::closedir(dir);
        }
        rlimit lowered = m_saved;
        lowered.rlim_cur = static_cast<rlim_t>(highest + 1);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        // Fill the gaps below, so the limit is exact.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_fillers.push_back(fd);
        lowered.rlim_cur += static_cast<rlim_t>(spare);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { Lift(); }
    void Lift()
    {
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
        for (const int fd : m_fillers)
            ::close(fd);
        m_fillers.clear();
    }

private:
    rlimit m_saved{};
    std::vector<int> m_fillers;
};

class ServerUnderFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server.SetHandler([this](const ShellRequest &request) { m_handled.push_back(request); });
        ASSERT_EQ(m_server.Listen(), ShellRequestServer::ListenResult::Listening);
    }

    QTemporaryDir m_dir;
    ShellRequestServer m_server{m_dir.filePath("instance.socket")};
    std::vector<ShellRequest> m_handled;
};

TEST_F(ServerUnderFaults, AFloodOfSilentClientsDoesNotUseUpTheDescriptors)
{
    const sockaddr_un address = AddressOf(m_server.SocketPath());
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t flood = ::fork();
    ASSERT_GE(flood, 0);
    if (flood == 0) {
        ::close(release[1]);
        for (int i = 0; i < 400; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (fd >= 0)
                ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        }
        char byte;
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(release[0]);
    {
        // Room for the connections held at once, far fewer than the flood.
        DescriptorLimit limit(3 * ShellRequestServer::kMaxConnections);
        RunFor(ShellRequestServer::kConnectionTimeoutMs + 500);
        EXPECT_TRUE(m_server.IsListening());
    }
    ::close(release[1]);
    ::waitpid(flood, nullptr, 0);

    EXPECT_EQ(SendRaw(m_server.SocketPath(), ShellRequest::Open("/maps/after.rms").ToText().toUtf8() + '\0'), "1");
    ASSERT_TRUE(RunUntil([&] { return !m_handled.empty(); }));
    EXPECT_EQ(m_handled.back(), ShellRequest::Open("/maps/after.rms"));
}

TEST_F(ServerUnderFaults, AServerThatCouldNotAcceptListensAgain)
{
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    const sockaddr_un address = AddressOf(m_server.SocketPath());
    {
        DescriptorLimit limit(0);
        // The server's accept finds no descriptor left; the listener then closes.
        ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ASSERT_TRUE(RunUntil([&] { return !m_server.IsListening(); }));
        RunFor(2 * ShellRequestServer::kWatchMs);
    }
    ::close(client);
    ASSERT_TRUE(RunUntil([&] { return m_server.IsListening(); }));
    EXPECT_EQ(SendRaw(m_server.SocketPath(), ShellRequest::Open("/maps/again.rms").ToText().toUtf8() + '\0'), "1");
    ASSERT_TRUE(RunUntil([&] { return !m_handled.empty(); }));
    EXPECT_EQ(m_handled.back(), ShellRequest::Open("/maps/again.rms"));
}

}  // namespace
