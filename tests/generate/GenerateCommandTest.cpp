/*
 * Drives the Generate command end to end through the running application. Each test starts the app
 * in a fresh temporary current folder, scripts the answers to the Generate dialog and to any
 * message box through ScriptedModalHost, and sends ID_GENERATE to the main frame. It then inspects
 * the written .rms file, the MDI windows, the opened document and the recorded messages. Answers
 * must be queued before Generate() is called, because the command shows its dialog and messages
 * during that call. A parameterised suite repeats the command for every golden script and compares
 * the file byte for byte.
 */
#include "framework/CDataExchange.h"
#include "framework/CDialog.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "shell/CMapsmithApp.h"
#include "framework/CRecentFileList.h"
#include "generate/CGenerateScriptDlg.h"
#include "framework/CWaitCursor.h"
#include "res/ControlIds.h"
#include "tests/support/GoldenScripts.h"
#include "tests/support/QStringPrinter.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedModalHost.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// kExists is expected when the name is already taken on disk, by a file or by a folder;
// kCannotCreate is expected when the path cannot be opened for writing, such as a missing folder
// or characters the page cannot hold.
constexpr char kExists[] = "That file already exists. Delete the file or choose a different filename.";
constexpr char kCannotCreate[] = "The file could not be created.";

// The program started in a fresh current folder, with modal answers scripted.
class GenerateCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previousFolder = QDir::currentPath();
        // The command writes to a name relative to the current folder, so pointing the current
        // folder here keeps every generated file inside the temporary folder, where Path() finds
        // it.
        QDir::setCurrent(m_folder.path());
        ASSERT_TRUE(m_app.InitInstance());
        m_frame = m_app.GetMainFrame();
        // Closes any script windows the start-up opened, so ScriptWindowCount() starts at zero in
        // every test.
        for (QMdiSubWindow *window : m_frame->MDIClient()->subWindowList())
            window->close();
    }
    // This runs before m_folder is destroyed, so the process no longer sits inside the temporary
    // folder when that folder is removed.
    void TearDown() override { QDir::setCurrent(m_previousFolder); }

    // The user types `name` into the file-name box and presses Generate.
    void AnswerGenerateWithName(const QString &name)
    {
        // The answer is only queued here and runs when the command opens its dialog, which is why
        // the lambda captures the name by value.
        m_host.AnswerDialog([name](QDialog &dialog) {
            auto &generate = dynamic_cast<CDialog &>(dialog);
            auto *edit = qobject_cast<QLineEdit *>(generate.GetDlgItem(IDC_FILENAME));
            edit->setText(name);
            // The click goes to the real OK control, so the dialog closes the way a user's click
            // would, and the lambda hands back the result code that click left on it.
            QTest::mouseClick(qobject_cast<QPushButton *>(generate.GetDlgItem(IDOK)), Qt::LeftButton);
            return dialog.result();
        });
    }
    // Answers one message box and records whether the wait cursor showed.
    void AnswerMessage()
    {
        m_host.AnswerMessage([this](const MessageRequest &) {
            // Sampled inside the callback while the message box is up; ExpectOneMessage later
            // requires it to be true, and the depth to be back to 0 once the command returns.
            m_waitCursorDuringMessage = AfxWaitCursorDepth() > 0;
            return IDOK;
        });
    }
    // Sends the same command id the menu would, through the frame's command handling; every modal
    // answer must already be queued.
    void Generate() { m_frame->OnCommand(ID_GENERATE); }

    QString Path(const QString &name) const { return m_folder.filePath(name); }
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as an empty array, so a content check fails instead
        // of the test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int ScriptWindowCount() const { return int(m_frame->MDIClient()->subWindowList().size()); }
    // Requires exactly one Ok-only message with the program caption, and depends on
    // AnswerMessage() having been queued for the same Generate() so that m_waitCursorDuringMessage
    // was set.
    void ExpectOneMessage(const QString &text, MessageIcon icon) const
    {
        ASSERT_EQ(m_host.messages.size(), 1u);
        EXPECT_EQ(m_host.messages[0].text, text);
        EXPECT_EQ(m_host.messages[0].caption, "Mapsmith");
        EXPECT_EQ(m_host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(m_host.messages[0].icon, icon);
        EXPECT_TRUE(m_waitCursorDuringMessage);
        EXPECT_EQ(AfxWaitCursorDepth(), 0);
    }

    // Declared first, so it is destroyed last, after the application and host are gone.
    QTemporaryDir m_folder;
    QString m_previousFolder;
    // Declared before m_app, so the host is constructed before the application and destroyed after
    // it.
    ScriptedModalHost m_host;
    CMapsmithApp m_app;
    CMDIFrameWnd *m_frame = nullptr;
    bool m_waitCursorDuringMessage = false;
};

TEST_F(GenerateCommandTest, DefaultsWriteFilenameRmsAndOpenItMaximizedAndUnmodified)
{
    AnswerGenerateWithName("Filename");
    Generate();

    const QByteArray bytes = Read(Path("Filename.rms"));
    // Both counts being 686 means every line feed is preceded by a carriage return: the default
    // script is 686 CRLF-ended lines.
    EXPECT_EQ(bytes.count("\r\n"), 686);
    EXPECT_EQ(bytes.count('\n'), 686);
    EXPECT_TRUE(bytes.startsWith("/* *** Filename *** */\r\n\r\n"));
    EXPECT_TRUE(m_host.messages.empty());

    ASSERT_EQ(ScriptWindowCount(), 1);
    CMDIChildWnd *child = m_frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isMaximized());
    CDocument *document = child->GetActiveDocument();
    EXPECT_EQ(document->GetTitle(), "Filename.rms");
    // Compared through QFileInfo, so relative and absolute spellings of the same file match.
    EXPECT_EQ(QFileInfo(document->GetPathName()), QFileInfo(Path("Filename.rms")));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(AfxWaitCursorDepth(), 0);
    ASSERT_GE(m_app.GetRecentFileList()->GetCount(), 1);
    // The recent-file list stores the canonical path, so the expectation is canonicalised too.
    EXPECT_EQ((*m_app.GetRecentFileList())[0], QFileInfo(Path("Filename.rms")).canonicalFilePath());
}

TEST_F(GenerateCommandTest, CancelCreatesShowsAndChangesNothing)
{
    m_host.AnswerDialog([](QDialog &dialog) {
        QTest::mouseClick(qobject_cast<QPushButton *>(dynamic_cast<CDialog &>(dialog).GetDlgItem(IDCANCEL)),
                          Qt::LeftButton);
        return dialog.result();
    });
    Generate();

    // An empty folder shows that not even an empty or partial file was left behind.
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_EQ(ScriptWindowCount(), 0);
}

TEST_F(GenerateCommandTest, TypedNameGetsRmsAppendedAndStandsAsTypedOnTheFirstLine)
{
    // ".rms" is always appended, even to "test.rms"; an empty name gives ".rms" and two spaces
    // between the stars; surrounding spaces are kept in the file name and the header; "é" must
    // appear in the header as the single byte 0xE9, not as its two UTF-8 bytes.
    const struct {
        QString typed;
        QString file;
        QByteArray firstLine;
    } cases[] = {
        {"test.rms", "test.rms.rms", "/* *** test.rms *** */\r\n"},
        {"", ".rms", "/* ***  *** */\r\n"},
        {" two words ", " two words .rms", "/* ***  two words  *** */\r\n"},
        {QString::fromUtf8("caf\u00e9"), QString::fromUtf8("caf\u00e9.rms"), "/* *** caf\xe9 *** */\r\n"},
    };
    // All cases share one fixture, so earlier windows stay open and MDIGetActive() is the window
    // just opened.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        AnswerGenerateWithName(c.typed);
        Generate();
        EXPECT_TRUE(Read(Path(c.file)).startsWith(c.firstLine));
        ASSERT_NE(m_frame->MDIGetActive(), nullptr);
        EXPECT_EQ(m_frame->MDIGetActive()->GetActiveDocument()->GetTitle(), c.file);
    }
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(GenerateCommandTest, NameThatIsTakenIsRefusedAndTheEntryLeftAlone)
{
    // Taken.rms is an ordinary file with known content and Folder.rms a directory, and both must
    // block their name.
    QFile existing(Path("Taken.rms"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("Folder.rms"));

    for (const QString name : {"Taken", "Folder"}) {
        SCOPED_TRACE(name.toStdString());
        // Cleared each round so ExpectOneMessage counts only this round's message.
        m_host.messages.clear();
        AnswerGenerateWithName(name);
        AnswerMessage();
        Generate();
        ExpectOneMessage(kExists, MessageIcon::Exclamation);
    }
    // A refused name leaves the existing file's bytes and the folder untouched.
    EXPECT_EQ(Read(Path("Taken.rms")), "mine");
    EXPECT_TRUE(QFileInfo(Path("Folder.rms")).isDir());
    EXPECT_EQ(ScriptWindowCount(), 0);
}

TEST_F(GenerateCommandTest, GeneratingTheSameNameTwiceKeepsTheFirstFile)
{
    AnswerGenerateWithName("Twice");
    Generate();
    const QByteArray first = Read(Path("Twice.rms"));
    ASSERT_NE(m_frame->MDIGetActive(), nullptr);
    // Closing the window means the second attempt meets only the file on disk, not an open
    // document of that path.
    m_frame->MDIGetActive()->close();

    AnswerGenerateWithName("Twice");
    AnswerMessage();
    Generate();

    ExpectOneMessage(kExists, MessageIcon::Exclamation);
    EXPECT_EQ(Read(Path("Twice.rms")), first);
    EXPECT_EQ(ScriptWindowCount(), 0);
}

TEST_F(GenerateCommandTest, NameInAMissingFolderCannotBeCreated)
{
    // The slash makes the name a path into a subfolder that does not exist; the command creates
    // neither the folder nor the file.
    AnswerGenerateWithName("missing/Script");
    AnswerMessage();
    Generate();

    ExpectOneMessage(kCannotCreate, MessageIcon::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(Path("missing")));
}

// The page has no byte for these characters: their '?' stand-ins would name
// another file than the one typed, and different names one file.
TEST_F(GenerateCommandTest, NameWithCharactersThePageCannotHoldCreatesNothing)
{
    // Each name holds characters outside the page, and the folder must stay empty afterwards.
    for (const char *name : {"\u65e5\u672c\u8a9e", "\u4e2d\u6587\u5b57", "Map \u2192 1"}) {
        SCOPED_TRACE(name);
        m_host.messages.clear();
        AnswerGenerateWithName(QString::fromUtf8(name));
        AnswerMessage();
        Generate();
        ExpectOneMessage(kCannotCreate, MessageIcon::Exclamation);
    }
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    EXPECT_EQ(ScriptWindowCount(), 0);
}

// Reuses the fixture, so each golden script runs against a freshly started application.
class GenerateCommandGolden : public GenerateCommandTest, public testing::WithParamInterface<GoldenScript> { };

TEST_P(GenerateCommandGolden, WritesTheGoldenScript)
{
    m_host.AnswerDialog([settings = GetParam().settings](QDialog &dialog) {
        auto &generate = dynamic_cast<CGenerateScriptDlg &>(dialog);
        // The settings record is set directly, and UpdateData(ToControls) copies it into the
        // controls, so the OK click acts on the golden values rather than the defaults.
        generate.m_settings = settings;
        EXPECT_TRUE(generate.UpdateData(ExchangeDirection::ToControls));
        QTest::mouseClick(qobject_cast<QPushButton *>(generate.GetDlgItem(IDOK)), Qt::LeftButton);
        return dialog.result();
    });
    Generate();

    EXPECT_TRUE(m_host.messages.empty());
    // The file is looked up by the parameter's name, so each golden's settings must carry that
    // name as the file name.
    EXPECT_EQ(Read(Path(QString::fromStdString(GetParam().name) + ".rms")), QByteArray::fromStdString(GoldenBytes(GetParam())));
    EXPECT_EQ(ScriptWindowCount(), 1);
}

// Test names come from the golden names, which gtest accepts only as letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Golden, GenerateCommandGolden, testing::ValuesIn(GoldenScripts()),
                         [](const auto &info) { return info.param.name; });

TEST_F(GenerateCommandTest, FailedWriteShowsDiskFullWithTheFullPathAndLeavesNoFile)
{
    // A file-size limit makes the write fail part-way, as a full disk would.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process; the old handler and limit are kept so both can be put back.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Only the soft limit is lowered, to 4000 bytes, which the default script exceeds, so writing
    // stops part-way; the hard limit stays so the soft one can be raised again.
    limited.rlim_cur = 4000;

    AnswerGenerateWithName("Full");
    AnswerMessage();
    // The limit is set after the answers are queued and is restored right after Generate(), so
    // only the command's own write meets it.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    Generate();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    const QString fullPath = QDir(m_folder.path()).absoluteFilePath("Full.rms");
    ExpectOneMessage(QString("Disk full while accessing %1.").arg(fullPath), MessageIcon::Stop);
    // The partial file must not remain under the name.
    EXPECT_FALSE(QFileInfo::exists(fullPath));
    EXPECT_EQ(ScriptWindowCount(), 0);
}

TEST_F(GenerateCommandTest, OpenScriptOfThatPathIsOnlyActivated)
{
    AnswerGenerateWithName("Open");
    Generate();
    CMDIChildWnd *window = m_frame->MDIGetActive();
    ASSERT_NE(window, nullptr);
    CDocument *document = window->GetActiveDocument();
    // Deleting the file frees the name on disk, so the later Generate of "Open" meets only the
    // open document and draws no "already exists" refusal.
    ASSERT_TRUE(QFile::remove(Path("Open.rms")));
    // A second window makes "Other" active, so activating the first window again is observable.
    AnswerGenerateWithName("Other");
    Generate();
    ASSERT_EQ(ScriptWindowCount(), 2);

    AnswerGenerateWithName("Open");
    Generate();

    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_EQ(ScriptWindowCount(), 2);
    EXPECT_EQ(m_frame->MDIGetActive(), window);
    EXPECT_EQ(window->GetActiveDocument(), document);
    // The file exists again, although the window was only activated and no second one opened.
    EXPECT_TRUE(QFileInfo::exists(Path("Open.rms")));
}

}  // namespace
