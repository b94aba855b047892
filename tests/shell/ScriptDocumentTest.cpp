/*
 * Drives the script windows end to end through the main frame: opening, Save, Save As, closing,
 * exit, extra windows and printing, all on files in a private temporary folder. The fixture builds
 * on MainFrameTest, which supplies app and frame. ScriptedModalHost host hands out answers the
 * test queued beforehand (AnswerMessage, AnswerFile, AnswerPrint) to the program's message boxes,
 * file dialogs and print dialogs. It also records each request in messages, fileDialogs and
 * printDialogs. Each test queues its answers, issues a command through frame->OnCommand or the
 * app, then checks the recorded requests, the bytes on disk and the document's state.
 */
#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "shell/CMapsmithView.h"
#include "framework/CMultiDocTemplate.h"
#include "tests/support/PdfPages.h"
#include "tests/support/RawFiles.h"
#include "shell/ScriptEditor.h"
#include "tests/support/ScriptSamples.h"
#include "tests/support/ScriptedModalHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The program as it starts (RMS1 open), with every modal interaction answered
// from the test's script and a private folder for files.
class ScriptDocumentTest : public MainFrameTest {
protected:
    // Absolute, so the result compares equal to GetPathName, which the round-trip test expects to
    // hold the full path.
    QString PathOf(const QString &name) const { return QFileInfo(dir.filePath(name)).absoluteFilePath(); }

    // Writes the bytes untouched and opens them through the application; a refused file yields
    // nullptr, which the size and lock test relies on.
    CDocument *Open(const QString &name, const QByteArray &bytes)
    {
        WriteRaw(PathOf(name), bytes);
        return app.OpenDocumentFile(PathOf(name));
    }

    static ScriptEditor *EditorOf(const CDocument *document, size_t view = 0)
    {
        // Assumes every view is a CMapsmithView; view picks one of a document's windows, index 1
        // being the one ID_WINDOW_NEW adds in the shared-window test.
        return static_cast<CMapsmithView *>(document->GetViews().at(view))->GetEditor();
    }
    // Dereferences the active MDI child without a check, so a script window must be open.
    CDocument *Active() const { return frame->MDIGetActive()->GetActiveDocument(); }
    CMultiDocTemplate &Template() const { return *app.GetDocTemplates().front(); }
    // Counting sub-windows shows that a refused open leaves no half-built window behind.
    qsizetype WindowCount() const { return frame->MDIClient()->subWindowList().size(); }
    // Key clicks go through the editor's typing path, so the size limit and userChanged apply,
    // unlike SetText.
    static void Type(const CDocument *document, const QString &text) { QTest::keyClicks(EditorOf(document), text); }

    // Every dialog the program raises is answered here, so tests queue exactly as many answers as
    // the commands will ask for.
    ScriptedModalHost host;
    // Removed with the fixture; FolderEntries on it proves that failed saves leave no stray files.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ScriptDocumentTest, OpenedThenSavedScriptsKeepEveryByte)
{
    // Samples are capped at kMaxBytes, so every one is small enough to open.
    const std::vector<ScriptSample> cases = RoundTripSamples(ScriptEditor::kMaxBytes);
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name per sample (script1.rms, script2.rms, ...) keeps the title and path checks
        // independent of earlier iterations.
        const QString name = QStringLiteral("script%1.rms").arg(++number);
        CDocument *document = Open(name, c.bytes);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(EditorOf(document)->Bytes(), c.bytes);
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(document->GetTitle(), name);
        EXPECT_EQ(document->GetPathName(), PathOf(name));

        // Saving writes the window's text, whatever the file holds meanwhile.
        WriteRaw(PathOf(name), "changed on disk");
        // ID_FILE_SAVE acts on the active document, so the document just opened must be the active
        // one.
        ASSERT_EQ(Active(), document);
        EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));
        EXPECT_EQ(ReadRaw(PathOf(name)), c.bytes);
        // Closing each document keeps windows from piling up across samples.
        document->OnCloseDocument();
    }
    // A byte-exact open and save of an unchanged script raises no message box at all.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScriptDocumentTest, AFileOverTheLimitOrLockedForWritingLeavesNoWindow)
{
    const qsizetype windows = WindowCount();
    host.AnswerMessage(IDOK);
    // The message below shows the numbers: kMaxBytes + 1 gives 1,048,576 bytes against a largest
    // allowed 1,048,575.
    EXPECT_EQ(Open("big.rms", ScriptOfSize(ScriptEditor::kMaxBytes + 1)), nullptr);

    WriteRaw(PathOf("locked.rms"), "text");
    {
        // The lock is held only inside this block, so the open must fail while another party holds
        // the file for writing.
        ForeignLock writer(PathOf("locked.rms"), ForeignLock::Kind::BsdExclusive);
        host.AnswerMessage(IDOK);
        EXPECT_EQ(app.OpenDocumentFile(PathOf("locked.rms")), nullptr);
    }
    // One message per refused open, each dismissed by the IDOK queued before it.
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "The file is too large to open.\nIt has 1,048,576 bytes; the largest script to "
                                     "open is 1,048,575 bytes (Edit > Preferences).");
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.messages[1].text, "A sharing violation occurred while accessing " + PathOf("locked.rms") + ".");
    EXPECT_EQ(WindowCount(), windows);
    // Only the startup RMS1 document is left in the template.
    EXPECT_EQ(Template().GetDocuments().size(), 1u);
}

TEST_F(ScriptDocumentTest, EveryChangeIncludingUndoMarksTheScriptModifiedAndOnlySavingClearsIt)
{
    CDocument *document = Active();
    EXPECT_FALSE(document->IsModified());
    // Caret to the start, one step right, then a copy: none of these may mark the document.
    EditorOf(document)->SetSelection(0, 0);
    QTest::keyClick(EditorOf(document), Qt::Key_Right);
    EditorOf(document)->Copy();
    EXPECT_FALSE(document->IsModified()) << "moving the caret and copying change nothing";

    Type(document, "x");
    EXPECT_TRUE(document->IsModified());
    // The new script has no path, so Save asks for a name; the queued answer supplies saved.rms.
    host.AnswerFile(PathOf("saved.rms"));
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(ReadRaw(PathOf("saved.rms")), "x");

    // Undo returns the text to the empty saved state, yet the flag stays set: only saving clears
    // it.
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(EditorOf(document)->Bytes(), "");
    EXPECT_TRUE(document->IsModified()) << "undoing back to the saved text leaves it modified";

    // A file exactly at the limit opens; the typed y is refused, so nothing changes.
    CDocument *full = Open("full.rms", ScriptOfSize(ScriptEditor::kMaxBytes));
    Type(full, "y");
    EXPECT_FALSE(full->IsModified()) << "typing at the limit adds nothing";
}

TEST_F(ScriptDocumentTest, EditCommandsFollowTheirEnabling)
{
    CDocument *document = Active();
    const auto enabled = [this](int id) { return frame->GetCommandRoute().IsEnabled(id); };
    // An empty clipboard makes Paste start disabled.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
    EXPECT_TRUE(enabled(ID_FILE_PRINT));

    Type(document, "terrain");
    EXPECT_TRUE(enabled(ID_EDIT_UNDO));
    // Bytes 0 to 4 of "terrain" are "terr".
    EditorOf(document)->SetSelection(0, 4);
    EXPECT_TRUE(enabled(ID_EDIT_CUT));
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    // Cutting leaves "ain" with the caret at 0 and "terr" on the clipboard.
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_CUT));
    EXPECT_EQ(EditorOf(document)->Bytes(), "ain");
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));
    // Two pastes at the caret give "terr" + "terr" + "ain" = "terrterrain".
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_PASTE));
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(EditorOf(document)->Bytes(), "terrterrain");
    // One Undo takes back only the last paste.
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_UNDO));
    EXPECT_EQ(EditorOf(document)->Bytes(), "terrain");
}

TEST_F(ScriptDocumentTest, SaveFailuresShowTheCauseAndChangeNothing)
{
    CDocument *document = Active();
    Type(document, "text");
    const QString missing = PathOf("no such folder/map.rms");
    const QString folder = PathOf("folder.rms");
    ASSERT_TRUE(QDir().mkdir(folder));
    // Answers in the order asked: Save on the pathless script opens a file dialog, then the error
    // box; Save As repeats the pair.
    host.AnswerFile(missing);
    host.AnswerMessage(IDOK);
    host.AnswerFile(folder);
    host.AnswerMessage(IDOK);

    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE_AS));

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, missing + " was not found.");
    EXPECT_EQ(host.messages[1].text, folder
                                         + " is a folder, not a file, so the script was not saved there. "
                                           "Save it under another name with Save As.");
    EXPECT_TRUE(document->IsModified());
    // A failed save does not adopt the chosen name, so the document stays untitled RMS1.
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_EQ(document->GetTitle(), "RMS1");
    // Only the folder made above exists; neither attempt wrote a file.
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"folder.rms"});
}

// The save runs in a child with a lowered file-size limit, so that the write
// stops part way as on a full disk.
TEST_F(ScriptDocumentTest, DiskFullKeepsTheFileAndTheScriptModified)
{
    const QByteArray original = "original\r\n";
    CDocument *document = Open("map.rms", original);
    EditorOf(document)->SetText(ScriptOfSize(100000));
    Type(document, "x");

    // Anything the child changes, such as the limit, stays in the child; the return code names the
    // step that failed (10 to 13) or 0 for success.
    const int result = RunInChild([&] {
        host.AnswerMessage(IDOK);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        // About 100001 bytes of text against a 4096-byte limit, so the write stops part way.
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        // DoFileSave must report failure when the write stops short.
        if (document->DoFileSave())
            return 11;
        if (host.messages.size() != 1 || host.messages[0].text != "Disk full while accessing " + PathOf("map.rms") + ".")
            return 12;
        return document->IsModified() ? 0 : 13;
    });
    EXPECT_EQ(result, 0);
    // The partial write leaves the original bytes intact and no other file in the folder.
    EXPECT_EQ(ReadRaw(PathOf("map.rms")), original);
    EXPECT_EQ(FolderEntries(dir.path()), QStringList{"map.rms"});
}

TEST_F(ScriptDocumentTest, SaveOfAReadOnlyOrDeletedFileGoesToSaveAsWithItsPath)
{
    CDocument *readOnly = Open("read-only.rms", "old");
    // Mode 0444 makes the file read-only for everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(PathOf("read-only.rms")).constData(), 0444), 0);
    Type(readOnly, "x");
    // std::nullopt answers the file dialog as a cancel.
    host.AnswerFile(std::nullopt);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));

    CDocument *deleted = Open("deleted.rms", "old");
    // Removing the file after opening it sends its next Save to Save As as well.
    ASSERT_TRUE(QFile::remove(PathOf("deleted.rms")));
    host.AnswerFile(std::nullopt);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));

    ASSERT_EQ(host.fileDialogs.size(), 2u);
    const FileDialogRequest &request = host.fileDialogs[0];
    EXPECT_EQ(request.mode, FileDialogMode::Save);
    EXPECT_EQ(request.title, "Save As");
    // The proposal for a script with a path is that full path.
    EXPECT_EQ(request.proposedPath, PathOf("read-only.rms"));
    EXPECT_EQ(request.filters, (QStringList{"RMS Files (*.rms)", "All Files (*.*)"}));
    EXPECT_EQ(request.defaultSuffix, "rms");
    EXPECT_EQ(host.fileDialogs[1].proposedPath, PathOf("deleted.rms"));
    EXPECT_TRUE(readOnly->IsModified());
    EXPECT_EQ(ReadRaw(PathOf("read-only.rms")), "old");
    // The deleted script was never typed into, so it stays unmodified after its cancelled Save As.
    EXPECT_FALSE(deleted->IsModified()) << "a cancelled Save As changes nothing";
}

TEST_F(ScriptDocumentTest, SaveAsProposesTheTitleCutAtTheFirstSeparatorAndAddsTheExtension)
{
    CDocument *document = Active();
    const struct {
        const char *title;
        const char *proposed;
    } cases[] = {
        {"RMS1", "RMS1.rms"},
        {"big map", "big.rms"},
        {"a#b", "a.rms"},
        {"50%", "50.rms"},
        {"x;y", "x.rms"},
        {"up/down", "up.rms"},
        {"back\\slash", "back.rms"},
    };
    for (const auto &c : cases) {
        document->SetTitle(c.title);
        EXPECT_EQ(document->ProposedSaveName(), c.proposed) << c.title;
    }

    document->SetTitle("RMS1");
    Type(document, "text");
    // The answer has no extension; the dialog's default suffix makes it typed.rms.
    host.AnswerFile(PathOf("typed"));
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE_AS));
    // A script without a path is offered the bare proposed name, not a full path as at the
    // read-only case.
    EXPECT_EQ(host.fileDialogs.at(0).proposedPath, "RMS1.rms");
    EXPECT_EQ(ReadRaw(PathOf("typed.rms")), "text");
    EXPECT_EQ(document->GetPathName(), PathOf("typed.rms"));
    EXPECT_EQ(document->GetTitle(), "typed.rms");
    EXPECT_EQ(frame->MDIGetActive()->windowTitle(), "typed.rms");
    EXPECT_FALSE(document->IsModified());
}

TEST_F(ScriptDocumentTest, ExitAsksForEachModifiedScriptInOpeningOrderAndStopsAtCancel)
{
    // Only the two scripts opened here remain, so the prompt order is theirs alone.
    CloseAllScriptWindows();
    CDocument *first = Open("first.rms", "1");
    CDocument *second = Open("second.rms", "2");
    // The second script is changed first, yet the prompts still follow opening order.
    Type(second, "b");
    Type(first, "a");
    // Yes saves first.rms; Cancel at the second prompt ends the exit.
    host.AnswerMessage(IDYES);
    host.AnswerMessage(IDCANCEL);

    EXPECT_FALSE(frame->close());

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].caption, "Mapsmith");
    EXPECT_EQ(host.messages[0].text, "Save changes to first.rms?");
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(host.messages[1].text, "Save changes to second.rms?");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Template().GetDocuments(), (std::vector<CDocument *>{first, second}));
    EXPECT_FALSE(first->IsModified());
    // Typing goes in at the caret at the start, so "a" lands before "1".
    EXPECT_EQ(ReadRaw(PathOf("first.rms")), "a1");
    EXPECT_TRUE(second->IsModified());
    EXPECT_EQ(ReadRaw(PathOf("second.rms")), "2");
}

TEST_F(ScriptDocumentTest, YesThenCancelInSaveAsKeepsTheScriptOpenAndModified)
{
    CDocument *document = Active();
    Type(document, "x");
    host.AnswerMessage(IDYES);
    host.AnswerFile(std::nullopt);
    // The command reports handled even though the close was abandoned by the cancelled Save As.
    EXPECT_TRUE(frame->OnCommand(ID_FILE_CLOSE));
    EXPECT_EQ(host.messages.at(0).text, "Save changes to RMS1?");
    EXPECT_EQ(Template().GetDocuments(), std::vector<CDocument *>{document});
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(WindowCount(), 1);
}

TEST_F(ScriptDocumentTest, ClosingAsksOnlyForAChangedScript)
{
    // The startup RMS1 is unchanged, so no answer is queued and none is needed.
    EXPECT_TRUE(frame->OnCommand(ID_FILE_CLOSE)) << "an unchanged new script closes without a question";
    EXPECT_TRUE(Template().GetDocuments().empty());

    // The next new script is numbered RMS2.
    app.OnFileNew();
    CDocument *document = Active();
    Type(document, "x");
    // Undo brings the text back to empty, but the script stays modified, so closing asks.
    EXPECT_TRUE(frame->OnCommand(ID_EDIT_UNDO));
    host.AnswerMessage(IDNO);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_CLOSE));
    EXPECT_EQ(host.messages.at(0).text, "Save changes to RMS2?");
    EXPECT_TRUE(Template().GetDocuments().empty());
    EXPECT_EQ(WindowCount(), 0);
}

TEST_F(ScriptDocumentTest, WindowsOfOneScriptShowAndSaveOneText)
{
    CDocument *document = Open("shared.rms", "base");
    // ID_WINDOW_NEW adds a second view on the active script.
    EXPECT_TRUE(frame->OnCommand(ID_WINDOW_NEW));
    ASSERT_EQ(document->GetViews().size(), 2u);
    EXPECT_EQ(EditorOf(document, 1)->Bytes(), "base");
    EXPECT_TRUE(frame->MDIGetActive()->isMaximized());

    // Caret after "base", offset 4.
    EditorOf(document, 1)->SetSelection(4, 4);
    QTest::keyClicks(EditorOf(document, 1), " text");
    EXPECT_EQ(EditorOf(document, 0)->Bytes(), "base text");
    EXPECT_TRUE(document->IsModified());

    // The first window closes without a question; the second still holds
    // the text, and that is what is saved.
    QMdiSubWindow *firstWindow = document->GetViews().front()->GetParentFrame();
    // Closing one of two windows asks nothing; no answer is queued for it.
    EXPECT_TRUE(firstWindow->close());
    ASSERT_EQ(document->GetViews().size(), 1u);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ(ReadRaw(PathOf("shared.rms")), "base text");

    Type(document, "!");
    host.AnswerMessage(IDNO);
    // IDNO closes without saving, so the file keeps the text saved above.
    EXPECT_TRUE(frame->MDIGetActive()->close()) << "the last window asks first";
    EXPECT_EQ(host.messages.at(0).text, "Save changes to shared.rms?");
    EXPECT_EQ(ReadRaw(PathOf("shared.rms")), "base text");
}

TEST_F(ScriptDocumentTest, EveryNewScriptWindowOpensMaximized)
{
    // Restoring first shows that the next window maximizes itself rather than inheriting the
    // state.
    frame->MDIGetActive()->showNormal();
    ASSERT_FALSE(frame->MDIGetActive()->isMaximized());
    app.OnFileNew();
    EXPECT_TRUE(frame->MDIGetActive()->isMaximized());
    EXPECT_TRUE(Open("opened.rms", "x")->GetViews().front()->GetParentFrame()->isMaximized());
}

TEST_F(ScriptDocumentTest, PrintProducesPagesWithTheMainWindowDisabled)
{
    const QString pdf = PathOf("out.pdf");
    // The print dialog answer sends output to a PDF file and accepts.
    host.AnswerPrint([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Type(Active(), "x");
    QTest::keyClick(EditorOf(Active()), Qt::Key_Return);
    Type(Active(), "y");
    bool enabledWhilePrinting = true;
    bool modalWhilePrinting = false;
    // The timer fires when the event loop next runs, which the test expects to happen while
    // printing is under way.
    QTimer::singleShot(0, frame, [&] {
        enabledWhilePrinting = frame->isEnabled();
        modalWhilePrinting = ModalHost::IsModalActive();
    });

    EXPECT_TRUE(frame->OnCommand(ID_FILE_PRINT));

    EXPECT_EQ(host.printDialogs, 1);
    // Two short lines fit on one page.
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_FALSE(enabledWhilePrinting);
    EXPECT_TRUE(modalWhilePrinting) << "shell requests wait as for a dialog";
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(ModalHost::IsModalActive());

    // Returning false cancels the print dialog.
    host.AnswerPrint([](QPrinter &) { return false; });
    QFile::remove(pdf);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_PRINT));
    EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog prints nothing";
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ScriptDocumentTest, APrintJobThatCannotStartIsReported)
{
    host.AnswerPrint([&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A folder that does not exist keeps the job from starting.
        printer.setOutputFileName(PathOf("no such folder/out.pdf"));
        return true;
    });
    host.AnswerMessage(IDOK);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_PRINT));

    // A print-to request naming a printer that does not exist.
    host.AnswerMessage(IDOK);
    ASSERT_NE(frame->GetActiveView(), nullptr);
    // Print without a dialog, naming a printer that the machine lacks.
    frame->GetActiveView()->OnPrintWithoutDialog(QString("No Such Printer 42"));

    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messages[0].text, "Could not start print job.");
    EXPECT_EQ(host.messages[1].text, "Could not start print job.");
    // The frame is enabled again after both failures.
    EXPECT_TRUE(frame->isEnabled());
}

TEST_F(ScriptDocumentTest, PrintWithoutADefaultPrinterShowsTheDialogAfterAll)
{
    // With a default printer the direct command would print instead of showing the dialog.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    host.AnswerPrint([](QPrinter &) { return false; });
    // Without a default printer the direct command shows the dialog; the answer cancels it.
    EXPECT_TRUE(frame->OnCommand(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(host.printDialogs, 1);
}
