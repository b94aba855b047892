/*
 * Implements the application object, one global instance reached through AfxGetApp that owns the
 * document templates, the main frame, the settings store and the recent-file list. Run calls
 * InitInstance, then the Qt event loop, then ExitInstance, in that order. Idle updates run each
 * time the event dispatcher is about to block. Opening, printing and new documents all go through
 * the first document template. The session-end guard asks OnQueryEndSession whether the session
 * may end, which saves or refuses depending on whether interaction is allowed.
 */
#include "framework/CWinApp.h"

#include "framework/AfxMainWnd.h"
#include "framework/CCmdUI.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"
#include "framework/CRecentFileList.h"
#include "framework/CanonicalPath.h"
#include "framework/LocalPath.h"
#include "framework/ModalHost.h"
#include "framework/StandardIds.h"
#include "framework/SessionEndGuard.h"
#include "framework/SettingsStore.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

namespace {

CWinApp *theApp = nullptr;

// A name as the shell may quote it: a leading double quote is skipped and
// the text ends at its last double quote. Linux file names may hold double
// quotes themselves, so a name that exists as given is taken unchanged.
QString StripShellQuotes(const QString &name)
{
    // Example: for "/maps/a.rms" wrapped in quotes, which does not exist as written, the leading
    // quote is dropped and the text is cut at the last quote, giving /maps/a.rms.
    if (LocalPath::Exists(name))
        return name;
    QString stripped = name.startsWith('"') ? name.mid(1) : name;
    if (const qsizetype last = stripped.lastIndexOf('"'); last >= 0)
        stripped.truncate(last);
    return stripped;
}

}  // namespace

CWinApp *AfxGetApp()
{
    return theApp;
}

SettingsStore *AfxGetSettingsStore()
{
    return theApp ? theApp->GetSettingsStore() : nullptr;
}

CWinApp::CWinApp(const AppProfile &profile)
    : m_pSessionEndGuard(std::make_unique<SessionEndGuard>([this](bool allowsInteraction) {
        return OnQueryEndSession(allowsInteraction);
    }))
{
    // The most recently constructed CWinApp becomes the global one; the destructor clears it only
    // if it is still this instance.
    theApp = this;
    AfxSetAppProfile(profile);
    // Idle time is when the event loop is about to wait for more events.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &m_idleHook, [this] { OnIdle(0); });
}

CWinApp::~CWinApp()
{
    // Documents close first. The command receiver and main-window registration are cleared before
    // the frame is deleted, so no command is routed to a window being destroyed.
    CloseAllDocuments();
    if (m_pMainWnd) {
        AfxSetMainCommandReceiver({});
        AfxSetMainWnd(nullptr);
        delete m_pMainWnd;
    }
    m_templates.clear();
    if (theApp == this)
        theApp = nullptr;
}

const MessageMap *CWinApp::GetMessageMap() const
{
    // Built once and chained to CCmdTarget's map. Every id in the recent-file range goes to the
    // same handler, which works out the index from the id.
    static const MessageMap map(CCmdTarget::GetMessageMap(), {
                                                                 MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
                                                                 MapCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile),
                                                                 MapUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnUpdateRecentFileMenu),
                                                             });
    return &map;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    // Settings are written only when both the store and the list exist, and not after
    // AppUnregister has removed the store.
    if (m_pSettingsStore && m_pRecentFileList && !m_bUnregistered)
        m_pSettingsStore->SaveStdProfileSettings(*m_pRecentFileList, m_nNumPreviewPages);
    return kExitSuccess;
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        // A failed start returns m_nStartupExitCode, which ProcessShellCommand sets for runs that
        // end on purpose, such as printing or unregistering.
        return m_nStartupExitCode;
    }
    const int loopResult = QApplication::exec();
    const int exitCode = ExitInstance();
    // A non-zero code from the event loop takes precedence over ExitInstance's.
    return loopResult != 0 ? loopResult : exitCode;
}

bool CWinApp::OnIdle(int)
{
    if (m_pMainWnd)
        m_pMainWnd->OnIdleUpdateCmdUI();
    return false;
}

void CWinApp::ParseCommandLine(CCommandLineInfo &info) const
{
    ::ParseCommandLine(m_arguments, info);
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo &info)
{
    using ShellCommand = CCommandLineInfo::ShellCommand;
    switch (info.m_nShellCommand) {
    case ShellCommand::FileNew:
        // A new document that fails still lets the program start, empty.
        OnCmdMsg(ID_FILE_NEW);
        return m_pMainWnd != nullptr;
    case ShellCommand::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case ShellCommand::FilePrint:
    case ShellCommand::FilePrintTo:
        // FilePrintTo passes the printer name; FilePrint passes none, which means the default
        // printer.
        if (!PrintDocumentFile(info.m_strFileName, info.m_nShellCommand == ShellCommand::FilePrintTo
                                                       ? std::optional<QString>(info.m_strPrinterName)
                                                       : std::nullopt))
            return false;
        // Printed without ever showing the main window: the run is done.
        SetStartupExitCode(kExitSuccess);
        // False tells the caller not to go on; the success code set above is what the run reports.
        return false;
    case ShellCommand::FileDDE:
        // DDE needs nothing here, and startup continues.
        return true;
    case ShellCommand::AppUnregister:
        UnregisterShellFileTypes();
        if (m_pSettingsStore)
            m_pSettingsStore->Remove();
        m_bUnregistered = true;
        if (!info.m_bRunEmbedded)
            AfxMessageBox(QStringLiteral(
                "System registry entries have been removed and the INI file (if any) was deleted."));
        SetStartupExitCode(kExitSuccess);
        return false;
    }
    return false;
}

bool CWinApp::PrintDocumentFile(const QString &path, const std::optional<QString> &printerName)
{
    // Whether the file was open is checked before opening, so only a document opened just for
    // printing is closed afterwards. A document without views is opened and closed without
    // printing.
    const bool wasOpen = !m_templates.empty() && m_templates.front()->FindDocument(path) != nullptr;
    CDocument *document = OpenDocumentFile(path);
    if (!document)
        return false;
    if (!document->GetViews().empty())
        document->GetViews().front()->OnPrintWithoutDialog(printerName);
    if (!wasOpen)
        document->OnCloseDocument();
    return true;
}

void CWinApp::UnregisterShellFileTypes()
{
}

void CWinApp::SetRegistryKey(const QString &key)
{
    // The store is named by the key and by the title of the profile set in the constructor.
    m_pSettingsStore = std::make_unique<SettingsStore>(key, AfxGetAppProfile().title);
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(maxRecentFiles);
    // Without an earlier SetRegistryKey a default store is made. The list is created with
    // maxRecentFiles before the store fills it.
    if (!m_pSettingsStore)
        m_pSettingsStore = std::make_unique<SettingsStore>();
    m_nNumPreviewPages = m_pSettingsStore->LoadStdProfileSettings(*m_pRecentFileList);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

void CWinApp::SetMainFrame(CMDIFrameWnd *frame)
{
    m_pMainWnd = frame;
    AfxSetMainWnd(frame);
    // Commands reaching the main receiver go to the frame only while one is set.
    AfxSetMainCommandReceiver([this](int id) {
        if (m_pMainWnd)
            m_pMainWnd->OnCommand(id);
    });
}

CDocument *CWinApp::OpenDocumentFile(const QString &path)
{
    // One document type: its template takes every file.
    if (m_templates.empty()) {
        AfxMessageBox(QStringLiteral("Failed to open document."));
        return nullptr;
    }
    // Quotes are stripped before canonicalizing. An empty name stays empty, so the template makes
    // a new untitled document.
    const QString name = StripShellQuotes(path);
    // A failed open leaves the script window that was active as it was.
    const QPointer<CMDIChildWnd> active = m_pMainWnd ? m_pMainWnd->MDIGetActive() : nullptr;
    CDocument *document = m_templates.front()->OpenDocumentFile(name.isEmpty() ? name : CanonicalPath(name));
    if (!document && active)
        active->MDIActivate();
    return document;
}

void CWinApp::AddToRecentFileList(const QString &path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

bool CWinApp::SaveAllModified()
{
    for (const auto &docTemplate : m_templates) {
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

bool CWinApp::HasModifiedDocuments() const
{
    for (const auto &docTemplate : m_templates) {
        for (const CDocument *document : docTemplate->GetDocuments()) {
            if (document->IsModified())
                return true;
        }
    }
    return false;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto &docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}

bool CWinApp::OnQueryEndSession(bool allowsInteraction)
{
    // The flag is cleared while asking. It is set only if every modified document was saved, or,
    // without interaction, if none is modified.
    m_pSessionEndGuard->SetEnding(false);
    // Without leave to ask, changes are kept by refusing.
    const bool mayEnd = allowsInteraction ? SaveAllModified() : !HasModifiedDocuments();
    m_pSessionEndGuard->SetEnding(mayEnd);
    return mayEnd;
}

bool CWinApp::IsSessionEnding() const
{
    return m_pSessionEndGuard->IsEnding();
}

void CWinApp::OnFileNew()
{
    if (m_templates.empty()) {
        AfxMessageBox(QStringLiteral("Failed to create empty document."));
        return;
    }
    m_templates.front()->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    if (m_templates.empty())
        return;
    const CMultiDocTemplate &docTemplate = *m_templates.front();
    using Index = CMultiDocTemplate::DocStringIndex;
    const QString extension = docTemplate.GetDocString(Index::filterExt);
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.title = QStringLiteral("Open");
    request.filters = {docTemplate.GetDocString(Index::filterName), QStringLiteral("All Files (*.*)")};
    // The filter extension loses its first character to become the dialog's default suffix: ".rms"
    // gives "rms".
    request.defaultSuffix = extension.mid(1);
    if (const std::optional<QString> path = ModalHost::Current().ChooseFile(request))
        OpenDocumentFile(*path);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(int id)
{
    const int index = id - ID_FILE_MRU_FILE1;
    // Ids outside the list, such as those of stale menu items, do nothing.
    if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetCount())
        return;
    // The entry is copied: a successful open reorders the list.
    const QString path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI *cmdUI)
{
    if (!m_pRecentFileList || !m_pMainWnd) {
        cmdUI->Enable(false);
        return;
    }
    CMDIFrameWnd *frame = m_pMainWnd;
    // The current folder decides which entries show by name alone. The entry items are the main
    // frame's command actions.
    m_pRecentFileList->UpdateMenu(*cmdUI, LocalPath::CurrentFolder(), [frame](int id) { return frame->GetCommandAction(id); });
}
