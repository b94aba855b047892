/*
 * Drives a multi-document application made from a test document, child frame and view through its
 * own commands, and checks the windows and documents the MDI frame ends up with. TestApp registers
 * one template, then creates, loads and shows the main frame in its constructor, so each fixture
 * starts with an empty visible frame. DocTemplateTest reads window titles in creation order and
 * the active child from that frame. TestView::failToCreate is static and shared by every view, so
 * TearDown clears it to keep one test's failure out of the next. ScriptedModalHost answers message
 * boxes in place of a user and records each one asked.
 */
#include "framework/CCmdUI.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"
#include "framework/CWinApp.h"
#include "tests/support/QStringPrinter.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedModalHost.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads any file that exists; a missing one fails as the base does.
class TestDocument : public CDocument {
public:
    bool OnOpenDocument(const QString &path) override
    {
        // An existing file succeeds without any bytes being read. Only a missing path goes to the
        // base, whose failure the failed-load test expects to be reported as "was not found".
        return QFile::exists(path) ? true : CDocument::OnOpenDocument(path);
    }
};

// A view whose Copy is enabled while it has a selection.
class TestView : public CView {
public:
    // Shared by all views: while true, CreateViewWidget returns null for every new view, and the
    // failed-creation test expects the framework to report it. TearDown resets it.
    static inline bool failToCreate = false;
    // Per view; OnUpdateEditCopy reads it each time the command route asks about Copy.
    bool hasSelection = true;

protected:
    QWidget *CreateViewWidget(QWidget *parent) override { return failToCreate ? nullptr : new QWidget(parent); }
    const MessageMap *GetMessageMap() const override
    {
        // Chains to CView's map so base handlers stay reachable. The map is a function-local
        // static, built once for all TestView instances, so the returned pointer stays valid.
        static const MessageMap map(CView::GetMessageMap(), {
                                                                MapCommand(ID_EDIT_COPY, &TestView::OnEditCopy),
                                                                MapUpdate(ID_EDIT_COPY, &TestView::OnUpdateEditCopy),
                                                            });
        return &map;
    }
    void OnEditCopy() { }
    // Copy is enabled or disabled by the view's own flag, which the command-route test turns off
    // to see Copy go grey.
    void OnUpdateEditCopy(CCmdUI *cmdUI) { cmdUI->Enable(hasSelection); }
};

class TestApp : public CWinApp {
public:
    TestApp()
        : CWinApp({"Test", "Tests", "test"})
    {
        // The only template, which is why Template() can take the front of the list.
        AddDocTemplate(CMultiDocTemplate::Make<TestDocument, CMDIChildWnd, TestView>(IDR_SCRIPTTYPE, {1024}));
        // Held in a unique_ptr until LoadFrame returns so an exception there still frees it;
        // release then passes the frame to the app.
        auto frame = std::make_unique<CMDIFrameWnd>();
        frame->LoadFrame(IDR_MAINFRAME);
        SetMainFrame(frame.release());
        GetMainFrame()->show();
    }
    // Valid only because the constructor always adds a template first.
    CMultiDocTemplate &Template() const { return *GetDocTemplates().front(); }
};

class DocTemplateTest : public ::testing::Test {
protected:
    void TearDown() override { TestView::failToCreate = false; }

    QStringList Titles() const
    {
        QStringList titles;
        // CreationOrder keeps the list in opening order whichever window is active, so expected
        // lists stay fixed.
        for (QMdiSubWindow *window : frame().MDIClient()->subWindowList(QMdiArea::CreationOrder))
            titles << window->windowTitle();
        return titles;
    }
    CMDIFrameWnd &frame() const { return *app.GetMainFrame(); }
    CMDIChildWnd *Active() const { return frame().MDIGetActive(); }

    TestApp app;
    // Initialised from app, which must be built first; this works only because app is declared
    // above it.
    CMultiDocTemplate &docTemplate = app.Template();
};

// The number in a new title comes from a counter that never goes down: closing RMS2 and creating
// again gives RMS3, not RMS2 again.
TEST_F(DocTemplateTest, NewDocumentsAreNamedFromACountThatOnlyGrows)
{
    app.OnFileNew();
    app.OnFileNew();
    EXPECT_EQ(Titles(), (QStringList{"RMS1", "RMS2"}));

    // Closing the only window of RMS2 also removes its document, leaving one.
    Active()->close();
    ASSERT_EQ(docTemplate.GetDocuments().size(), 1u);
    app.OnFileNew();
    EXPECT_EQ(Titles(), (QStringList{"RMS1", "RMS3"}));
    EXPECT_EQ(docTemplate.GetDocuments().back()->GetTitle(), "RMS3");
    EXPECT_TRUE(docTemplate.GetDocuments().back()->GetPathName().isEmpty());
}

// A view that cannot be created gives one message, no document and no window, and the next new
// document is still numbered 1.
TEST_F(DocTemplateTest, AFailedCreationIsReportedAndUsesUpNoNumber)
{
    ScriptedModalHost host;
    // One OK is queued for the single error message expected.
    host.AnswerMessage(IDOK);
    TestView::failToCreate = true;
    app.OnFileNew();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Failed to create empty document.");
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_TRUE(Titles().isEmpty());

    TestView::failToCreate = false;
    app.OnFileNew();
    EXPECT_EQ(Titles(), QStringList{"RMS1"});
}

// The stored path is canonical, so a spelling through "sub/.." or through a symbolic link finds
// the open document and activates its window instead of opening it twice.
TEST_F(DocTemplateTest, OpeningAFileThatIsOpenActivatesItsWindowWhateverTheSpelling)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("maze.rms");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(path, dir.filePath("link.rms")));

    CDocument *opened = app.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetTitle(), "maze.rms");
    EXPECT_EQ(opened->GetPathName(), QFileInfo(path).canonicalFilePath());
    // Makes a new document active so the reopen below must switch windows to pass.
    app.OnFileNew();
    ASSERT_NE(Active()->GetActiveDocument(), opened);

    for (const QString &spelling : {dir.filePath("sub/../maze.rms"), dir.filePath("link.rms")}) {
        // "sub/.." resolves only if sub exists; on the second pass mkdir finds it already there.
        QDir(dir.path()).mkdir("sub");
        EXPECT_EQ(app.OpenDocumentFile(spelling), opened) << spelling.toStdString();
        EXPECT_EQ(Active()->GetActiveDocument(), opened);
        app.OnFileNew();
    }
    EXPECT_EQ(docTemplate.GetDocuments().size(), 4u);  // maze.rms and three new ones
    EXPECT_EQ(docTemplate.FindDocument(dir.filePath("MAZE.rms")), nullptr) << "file names are case-sensitive";
}

TEST_F(DocTemplateTest, AFailedLoadLeavesNothingOpen)
{
    ScriptedModalHost host;
    host.AnswerMessage(IDOK);
    // The folder does not exist, so the load fails with the not-found message.
    EXPECT_EQ(app.OpenDocumentFile(QDir::temp().filePath("no-such-dir/none.rms")), nullptr);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QDir::temp().filePath("no-such-dir/none.rms") + " was not found.");
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_TRUE(Titles().isEmpty());
    // No document name is left on the frame's title.
    EXPECT_EQ(frame().windowTitle(), "Mapsmith");
}

// A second window on one document numbers both titles; closing one drops the number, and closing
// the last removes the document.
TEST_F(DocTemplateTest, WindowsOfOneDocumentAreNumberedAndTheDocumentGoesWithItsLastView)
{
    app.OnFileNew();
    CDocument *document = docTemplate.GetDocuments().front();
    EXPECT_TRUE(frame().OnCommand(ID_WINDOW_NEW));
    EXPECT_EQ(Titles(), (QStringList{"RMS1:1", "RMS1:2"}));
    EXPECT_EQ(document->GetViews().size(), 2u);

    Active()->close();
    EXPECT_EQ(Titles(), QStringList{"RMS1"});
    ASSERT_EQ(docTemplate.GetDocuments().size(), 1u);

    Active()->close();
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
}

TEST_F(DocTemplateTest, AModifiedDocumentKeepsItsLastWindowAndStopsTheExit)
{
    app.OnFileNew();
    // Two windows on one document; the three cancels answer the last window's close, the Close
    // command and the frame's close in that order.
    frame().OnCommand(ID_WINDOW_NEW);
    CDocument *document = docTemplate.GetDocuments().front();
    document->SetModifiedFlag();
    ScriptedModalHost host;
    for (int i = 0; i < 3; ++i)
        host.AnswerMessage(IDCANCEL);

    // The first close needs no prompt because the document still has another view.
    EXPECT_TRUE(Active()->close()) << "another window still shows the document";
    EXPECT_FALSE(Active()->close());
    // True means the command was handled, even though the prompt's Cancel kept the document open.
    EXPECT_TRUE(frame().OnCommand(ID_FILE_CLOSE));
    EXPECT_FALSE(frame().close());
    ASSERT_EQ(host.messages.size(), 3u) << "the last window, Close and Exit each ask";
    for (const MessageRequest &prompt : host.messages) {
        EXPECT_EQ(prompt.text, "Save changes to RMS1?");
        EXPECT_EQ(prompt.buttons, MessageButtons::YesNoCancel);
    }
    EXPECT_EQ(Titles(), QStringList{"RMS1"});
    EXPECT_TRUE(frame().isVisible());

    // With the flag cleared the frame closes without a prompt and takes every document with it.
    document->SetModifiedFlag(false);
    EXPECT_TRUE(frame().close());
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
}

TEST_F(DocTemplateTest, TheActiveWindowsViewAndDocumentAreOnTheCommandRoute)
{
    // With no active window, no handler on the route enables Copy or Close.
    EXPECT_FALSE(frame().GetCommandRoute().IsEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(frame().GetCommandRoute().IsEnabled(ID_FILE_CLOSE));

    app.OnFileNew();
    EXPECT_TRUE(frame().GetCommandRoute().IsEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(frame().GetCommandRoute().IsEnabled(ID_FILE_CLOSE));
    // The cast holds because the only template makes TestView views.
    static_cast<TestView *>(frame().GetActiveView())->hasSelection = false;
    EXPECT_FALSE(frame().GetCommandRoute().IsEnabled(ID_EDIT_COPY));

    EXPECT_TRUE(frame().OnCommand(ID_FILE_CLOSE));
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_FALSE(frame().GetCommandRoute().IsEnabled(ID_FILE_CLOSE));
}

}  // namespace
