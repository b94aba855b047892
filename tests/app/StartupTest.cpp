/*
 * Drives program start-up through the AppTest fixture and checks what opens, what is shown and
 * what is reported. Start runs the application with a command line. After that, Frame, Titles,
 * PathNames and RecentFiles describe the main window and its scripts. The fixture's host records
 * each message box and file dialog it is asked for, and answers from what AnswerMessage or
 * AnswerFile queued beforehand. A parameterised suite maps command lines to opened files, two
 * tests launch the built executable as a separate process for output printed before any window,
 * and the last test plants backup copies before start-up.
 */
#include "tests/app/AppFixture.h"
#include "base/SiblingTempFile.h"
#include "framework/LocalPath.h"
#include "shell/ProgramInfoOption.h"
#include "res/ResourceIds.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST_F(AppTest, WithoutArgumentsTheMainWindowOpensMaximizedWithRMS1)
{
    // Resets the handler to its default first, so the check after Start shows that start-up itself
    // set SIGXFSZ to be ignored; std::signal returns the handler it replaces.
    std::signal(SIGXFSZ, SIG_DFL);
    ASSERT_TRUE(Start());
    // A file-size limit must reach the Generate command's writer as a
    // failed write, not end the program.
    EXPECT_EQ(std::signal(SIGXFSZ, SIG_IGN), SIG_IGN);

    // With no arguments exactly one new script exists, titled RMS1, and both the frame and its
    // active child are maximized.
    EXPECT_EQ(Titles(), QStringList{"RMS1"});
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().isMaximized());
    // Stops here on null so the next line never dereferences it.
    ASSERT_NE(Frame().MDIGetActive(), nullptr);
    EXPECT_TRUE(Frame().MDIGetActive()->isMaximized());
    // The frame title joins the program name with the active script's title in brackets.
    EXPECT_EQ(Frame().windowTitle(), "Mapsmith - [RMS1]");
    // A clean start shows no message box at all.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AppTest, AFileOnTheCommandLineOpensInsteadOfRMS1AndTheNextNewIsRMS1)
{
    // MakeFile creates the file below the fixture's temporary folder and returns its full path.
    const QString file = MakeFile("desert.rms");
    ASSERT_TRUE(Start({file}));
    EXPECT_EQ(PathNames(), QStringList{file});
    EXPECT_EQ(Titles(), QStringList{"desert.rms"});
    EXPECT_TRUE(Frame().isMaximized());
    EXPECT_EQ(RecentFiles(), QStringList{file});

    // The command-line file took the place of RMS1, so the first File New still gets number 1.
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_NEW));
    EXPECT_EQ(Titles(), (QStringList{"desert.rms", "RMS1"}));
}

// Which file a command line opens, and whether the program starts at all.
struct CommandLineCase {
    // Becomes the test-name suffix and is what PrintTo shows in failure output.
    const char *name;
    QStringList arguments;  // "%1" stands for the temporary folder
    QStringList opened;  // paths below the folder; "RMS1" for a new script
};

// gtest calls this to print a parameter, so a failing case is shown by its name rather than as raw
// bytes.
void PrintTo(const CommandLineCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each CommandLineCase runs on a fresh AppTest, so no case sees another's scripts.
class CommandLineStart : public AppTest, public ::testing::WithParamInterface<CommandLineCase> { };

TEST_P(CommandLineStart, OpensWhatTheCommandLineNames)
{
    // Every case gets the same files; shortcut.rms is a symbolic link to real/target.rms.
    MakeFile("a.rms");
    MakeFile("b.rms");
    MakeFile("notes.txt");
    MakeFile("real/target.rms");
    ASSERT_TRUE(QFile::link(Folder() + "/real/target.rms", Folder() + "/shortcut.rms"));
    const QString savedCurrent = QDir::currentPath();
    // Relative names resolve against the current folder, so the test switches to the temporary
    // folder while Start runs and switches back before any ASSERT can return early and leave it
    // there.
    QDir::setCurrent(Folder());

    QStringList arguments;
    for (const QString &argument : GetParam().arguments)
        arguments << QString(argument).replace("%1", Folder());
    const bool started = Start(arguments);
    QDir::setCurrent(savedCurrent);

    ASSERT_TRUE(started);
    QStringList expected;
    for (const QString &opened : GetParam().opened)
        expected << (opened == "RMS1" ? QString() : Folder() + '/' + opened);
    EXPECT_EQ(PathNames(), expected);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(host.messages.empty());
}

// The lambda turns each case's name into the test-name suffix, so names must be unique
// identifiers; the /dde case expects no script at all while the frame is still visible.
INSTANTIATE_TEST_SUITE_P(
    AppTest, CommandLineStart,
    ::testing::Values(CommandLineCase{"TwoNamesOpenOnlyTheFirst", {"%1/b.rms", "%1/a.rms"}, {"b.rms"}},
                      CommandLineCase{"ARelativeNameIsTakenFromTheCurrentFolder", {"a.rms"}, {"a.rms"}},
                      CommandLineCase{"ShellQuotesAreStripped", {"\"%1/a.rms\""}, {"a.rms"}},
                      CommandLineCase{"ALinkOpensItsTarget", {"shortcut.rms"}, {"real/target.rms"}},
                      CommandLineCase{"AnyExtensionIsAccepted", {"notes.txt"}, {"notes.txt"}},
                      CommandLineCase{"UpperCasePIsNoPrintSwitch", {"/P"}, {"RMS1"}},
                      CommandLineCase{"UpperCasePWithAFileOpensIt", {"-P", "a.rms"}, {"a.rms"}},
                      CommandLineCase{"UnknownSwitchesAreIgnored", {"--geometry", "-x", "a.rms"}, {"a.rms"}},
                      CommandLineCase{"EmbeddingAloneStartsWithRMS1", {"/Embedding"}, {"RMS1"}},
                      CommandLineCase{"DdeWaitsWithNoScript", {"/dde"}, {}}),
    [](const ::testing::TestParamInfo<CommandLineCase> &info) { return std::string(info.param.name); });

TEST_F(AppTest, AFileNameHoldingADoubleQuoteOpensAsItIs)
{
    // Linux names may hold quotes; such a name is not cut at its quote.
    const QString file = MakeFile("say \"hi\".rms");
    // Only quotes around a whole argument are stripped; quotes inside the name stay, so the path
    // opened equals the file made.
    ASSERT_TRUE(Start({file}));
    EXPECT_EQ(PathNames(), QStringList{file});
}

TEST_F(AppTest, AMissingFileShowsItsMessageAndEndsWithoutAWindow)
{
    // Queues the answer for the not-found message before the run shows it.
    host.AnswerMessage(IDOK);
    app.SetCommandLine({Folder() + "/missing.rms"});
    // Start-up fails with its own exit code rather than opening an empty window.
    EXPECT_EQ(app.Run(), CWinApp::kExitStartupFailed);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].caption, "Mapsmith");
    EXPECT_EQ(host.messages[0].text, Folder() + "/missing.rms was not found.");
    // The frame is built but never shown; nothing stays open and the missing name is not added to
    // the recent files.
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(RecentFiles().isEmpty());
}

TEST_F(AppTest, AFailedOpenLeavesTheActiveScriptActive)
{
    ASSERT_TRUE(Start());
    CDocument *opened = app.OpenDocumentFile(MakeFile("a.rms"));
    ASSERT_EQ(ActiveDocument(), opened);
    // Answers the not-found message that the failed open below shows.
    host.AnswerMessage(IDOK);
    EXPECT_EQ(app.OpenDocumentFile(Folder() + "/missing.rms"), nullptr);
    // The failed open adds no window and keeps the existing order.
    EXPECT_EQ(Titles(), (QStringList{"RMS1", "a.rms"}));
    EXPECT_EQ(ActiveDocument(), opened);
}

TEST_F(AppTest, TheDocumentTemplateStringGivesNamesFiltersAndTheFileType)
{
    ASSERT_TRUE(Start());
    using Index = CMultiDocTemplate::DocStringIndex;
    // Every field of the document template string, with its expected text; windowTitle is empty.
    const std::pair<Index, QString> fields[] = {
        {Index::windowTitle, ""},
        {Index::docName, "RMS"},
        {Index::fileNewName, "RMS"},
        {Index::filterName, "RMS Files (*.rms)"},
        {Index::filterExt, ".rms"},
        {Index::regFileTypeId, "MapsmithDocument"},
        {Index::regFileTypeName, "RMS Document"},
    };
    for (const auto &[index, text] : fields)
        EXPECT_EQ(Template().GetDocString(index), text) << static_cast<int>(index);

    // The filter name and extension reach the Open dialog.
    host.AnswerFile(std::nullopt);
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    const FileDialogRequest &open = host.fileDialogs[0];
    EXPECT_EQ(open.mode, FileDialogMode::Open);
    EXPECT_EQ(open.title, "Open");
    // The filters are the template's own filter plus All Files, and the default suffix is the
    // extension without its dot.
    EXPECT_EQ(open.filters, (QStringList{"RMS Files (*.rms)", "All Files (*.*)"}));
    EXPECT_EQ(open.defaultSuffix, "rms");
    EXPECT_EQ(Titles(), QStringList{"RMS1"}) << "Cancel opens nothing";
}

TEST_F(AppTest, TheOpenDialogsChoiceGoesToOpenDocumentFile)
{
    const QString file = MakeFile("chosen.rms");
    ASSERT_TRUE(Start());
    host.AnswerFile(file);
    EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
    // RMS1 has an empty path and comes first; the chosen file is opened second and becomes active.
    EXPECT_EQ(PathNames(), (QStringList{QString(), file}));
    EXPECT_EQ(ActiveDocument()->GetPathName(), file);
}

// The program as the user runs it, for what ends before any window.
int RunProgram(const QStringList &arguments, QByteArray *output)
{
    QProcess process;
    // Runs the real executable, because these paths end before any window exists for the fixture
    // to inspect.
    process.start(MAPSMITH_BUILD_DIR "/mapsmith", arguments);
    // Waits at most 60 seconds; only standard output is kept.
    EXPECT_TRUE(process.waitForFinished(60000));
    *output = process.readAllStandardOutput();
    // A crash or kill gives -1, which never matches an expected exit code.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

TEST(ProgramInfo, VersionAndHelpPrintAndEndWithoutAWindow)
{
    QByteArray output;
    EXPECT_EQ(RunProgram({"--version"}, &output), 0);
    // The printed line is the shared version constant plus a newline; the next check pins its
    // literal text.
    EXPECT_EQ(output, QByteArray(ProgramInfoOption::kVersionText) + '\n');
    EXPECT_EQ(output, "Mapsmith Version 1.0\n");

    // --help wins over a file name given before it, prints, and still exits with 0.
    EXPECT_EQ(RunProgram({"some.rms", "--help"}, &output), 0);
    EXPECT_TRUE(output.startsWith("Usage: mapsmith [FILE]\n")) << output.toStdString();
    // Each option only has to appear somewhere in the help text.
    for (const char *mentioned : {"-p FILE", "-pt FILE PRINTER DRIVER PORT", "-dde", "-Unregister", "--version"})
        EXPECT_TRUE(output.contains(mentioned)) << mentioned;
}

}  // namespace

namespace {

// A copy that a save killed halfway left in the backup folder is told of at
// start-up, where it is; one whose save is still under way is not, and
// nothing is restored or deleted.
TEST_F(AppTest, ACopyLeftByAnInterruptedSaveIsToldOfAtStartUp)
{
    // Builds the backup folder that start-up scans from XDG_CACHE_HOME.
    const QString backups = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME")) + "/mapsmith/save-backups";
    ASSERT_TRUE(QDir().mkpath(backups));
    // The name is built as bytes, so a raw high byte reaches the file system unchanged; the
    // message must show it through ForDisplay.
    const QByteArray leftover = LocalPath::ToBytes(backups) + "/.caf\xe9.rms.mapsmith-Ab12Cd";
    // O_EXCL fails if the file already exists, so a copy left by an earlier run fails the ASSERT
    // instead of being reused.
    const int fd = ::open(leftover.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old\r\n", 5), 5);
    ::close(fd);
    std::string inUse;
    // Create opens a temporary file beside busy.rms and writes its name into inUse; keeping held
    // open stands for a save still under way.
    const int held = SiblingTempFile::Create(LocalPath::ToBytes(backups + "/busy.rms").toStdString(), 0600, inUse);
    ASSERT_GE(held, 0);

    // Start-up must ask exactly once, for the one leftover copy.
    host.AnswerMessage(IDOK);
    ASSERT_TRUE(Start());
    ASSERT_EQ(host.messages.size(), 1u);
    const QString text = host.messages[0].text;
    EXPECT_TRUE(text.startsWith("A save was interrupted before it completed")) << text.toStdString();
    EXPECT_TRUE(text.contains(LocalPath::ForDisplay(LocalPath::FromBytes(leftover)))) << text.toStdString();
    EXPECT_FALSE(text.contains("busy.rms")) << text.toStdString();
    struct stat status;
    EXPECT_EQ(::stat(leftover.constData(), &status), 0);
    // Five bytes were written above; the same size shows start-up neither rewrote nor removed the
    // copy.
    EXPECT_EQ(status.st_size, 5) << "the copy stays as it was";

    ::close(held);
    ::unlink(inUse.c_str());
    ::unlink(leftover.constData());
}

}  // namespace
