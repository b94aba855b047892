#include "framework/LocalPath.h"
#include "framework/SettingsStore.h"
#include "res/ResourceIds.h"
#include "shell/CMapsmithApp.h"
#include "shell/CMapsmithView.h"
#include "shell/MapsmithProfile.h"
#include "shell/ScriptEditor.h"
#include "tests/app/AppFixture.h"
#include "tests/app/RunUntil.h"

#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// A file name that is not UTF-8: "café" in Latin-1. Qt reads the byte as
// U+FFFD, which names another file.
const QByteArray kName("caf\xe9.rms");

// Files by their bytes, bypassing every decoding of names.
class NonUtf8Path : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The locale the program meets on a desktop: UTF-8.
        setenv("LANG", "C.UTF-8", 1);
        AfxSetAppProfile(MapsmithProfile());
        SettingsStore().Remove();
        folder = LocalPath::ToBytes(Folder());
        path = folder + '/' + kName;
        WriteBytes(path, "; caf\xe9\r\n");
    }

    static void WriteBytes(const QByteArray &file, const QByteArray &bytes)
    {
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
        ::close(fd);
    }
    static QByteArray ReadBytes(const QByteArray &file)
    {
        QByteArray bytes;
        const int fd = ::open(file.constData(), O_RDONLY);
        EXPECT_GE(fd, 0) << file.toHex().toStdString();
        char buffer[4096];
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, got);
        if (fd >= 0)
            ::close(fd);
        return bytes;
    }
    // The folder's names as bytes, sorted.
    QList<QByteArray> Entries() const
    {
        QList<QByteArray> names;
        DIR *dir = ::opendir(folder.constData());
        for (const dirent *entry; dir && (entry = ::readdir(dir));) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        if (dir)
            ::closedir(dir);
        std::ranges::sort(names);
        return names;
    }
    static ScriptEditor *EditorOf(CDocument *document)
    {
        return static_cast<CMapsmithView *>(document->GetViews().front())->GetEditor();
    }

    ScriptedModalHost host;
    QByteArray folder;
    QByteArray path;
};

TEST_F(NonUtf8Path, OpensFromTheCommandLineSavesToTheSameFileAndStaysInTheRecentList)
{
    {
        CMapsmithApp run;
        run.SetCommandLine({LocalPath::FromBytes(path)});
        ASSERT_TRUE(run.InitInstance());
        const auto &documents = run.GetDocTemplates().front()->GetDocuments();
        ASSERT_EQ(documents.size(), 1u);
        CDocument *document = documents.front();
        EXPECT_EQ(LocalPath::ToBytes(document->GetPathName()), path);
        EXPECT_EQ(EditorOf(document)->Bytes(), QByteArray("; caf\xe9\r\n"));
        // Only the title shows the byte as the replacement character.
        EXPECT_EQ(document->GetTitle(), QString::fromUtf8("caf\uFFFD.rms"));
        EXPECT_TRUE(run.GetMainFrame()->MDIGetActive()->windowTitle().contains(QString::fromUtf8("caf\uFFFD.rms")));

        EditorOf(document)->SetText("; edited\r\n");
        document->SetModifiedFlag(true);
        EXPECT_TRUE(run.GetMainFrame()->OnCommand(ID_FILE_SAVE));
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(ReadBytes(path), "; edited\r\n");
        EXPECT_EQ(Entries(), QList<QByteArray>{kName}) << "no second file, no leftover";
        EXPECT_EQ(run.ExitInstance(), CWinApp::kExitSuccess);
    }
    {
        // A later run reads the list back from the store and reopens it.
        CMapsmithApp run;
        ASSERT_TRUE(run.InitInstance());
        ASSERT_EQ(run.GetRecentFileList()->GetCount(), 1);
        EXPECT_EQ(LocalPath::ToBytes((*run.GetRecentFileList())[0]), path);
        EXPECT_TRUE(run.GetMainFrame()->OnCommand(ID_FILE_MRU_FILE1));
        const auto &documents = run.GetDocTemplates().front()->GetDocuments();
        ASSERT_EQ(documents.size(), 2u);
        EXPECT_EQ(LocalPath::ToBytes(documents.back()->GetPathName()), path);
        EXPECT_EQ(EditorOf(documents.back())->Bytes(), "; edited\r\n");
        run.ExitInstance();
    }
    EXPECT_TRUE(host.messages.empty());
}

// A second start of the real program with the name as raw bytes hands it
// over the socket to the running one, which opens that very file.
TEST_F(NonUtf8Path, ASecondStartHandsTheNameOverIntact)
{
    CMapsmithApp run;
    ASSERT_TRUE(run.InitInstance());

    const QByteArray program = MAPSMITH_BUILD_DIR "/mapsmith";
    for (const QByteArray &argument : {path, kName}) {
        SCOPED_TRACE(argument.toStdString());
        // The relative name from inside the folder; the working folder is
        // set by changing ours for the spawn.
        const QString saved = LocalPath::CurrentFolder();
        ASSERT_EQ(::chdir(folder.constData()), 0);
        char *argv[] = {const_cast<char *>(program.constData()), const_cast<char *>(argument.constData()), nullptr};
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ);
        ASSERT_EQ(::chdir(LocalPath::ToBytes(saved).constData()), 0);
        ASSERT_EQ(spawned, 0);
        int status = -1;
        bool ended = false;
        ASSERT_TRUE(RunUntil([&] { return ended = ended || ::waitpid(child, &status, WNOHANG) == child; }));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        const auto &documents = run.GetDocTemplates().front()->GetDocuments();
        ASSERT_TRUE(RunUntil([&] { return documents.size() == 2; }));
        EXPECT_EQ(LocalPath::ToBytes(documents.back()->GetPathName()), path);
        EXPECT_EQ(EditorOf(documents.back())->Bytes(), QByteArray("; caf\xe9\r\n"));
        documents.back()->OnCloseDocument();
    }
    EXPECT_TRUE(host.messages.empty()) << host.messages.front().text.toStdString();
}

}  // namespace
