#include "shell/CMapsmithApp.h"

#include "framework/AfterFirstPaint.h"
#include "framework/AfxResources.h"
#include "shell/about/CAboutBox.h"
#include "shell/CChildFrame.h"
#include "framework/CCommandLineInfo.h"
#include "shell/CMainFrame.h"
#include "shell/CMapsmithDoc.h"
#include "shell/CMapsmithView.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/LocalPath.h"
#include "framework/ModalHost.h"
#include "framework/SaveBackup.h"
#include "framework/SettingsStore.h"
#include "shell/DesktopEntry.h"
#include "shell/DesktopIntegration.h"
#include "shell/MapsmithProfile.h"
#include "res/ResourceIds.h"
#include "shell/ScriptFormat.h"
#include "shell/ShellRequestHandler.h"

#include <QApplication>
#include <QFile>

#include <climits>
#include <cstdio>
#include <unistd.h>

#include <csignal>

CMapsmithApp::CMapsmithApp()
    : CWinApp(MapsmithProfile())
{
}

CMapsmithApp::~CMapsmithApp() = default;

const MessageMap *CMapsmithApp::GetMessageMap() const
{
    static const MessageMap map(CWinApp::GetMessageMap(), {
                                                              MapCommand(ID_APP_ABOUT, &CMapsmithApp::OnAppAbout),
                                                              MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
                                                              MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                                                          });
    return &map;
}

bool CMapsmithApp::InitInstance()
{
    // The Generate command's file writer reports a file-size limit as a
    // failed write; the signal would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);

    // A start with a file or a print request for an instance that already
    // runs hands it over and ends before anything else, settings included.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (ShellRequestHandler::HandOver(cmdInfo)) {
        SetStartupExitCode(kExitSuccess);
        return false;
    }

    SetRegistryKey(AfxGetAppProfile().settingsOrganization);
    LoadStdProfileSettings(5);

    AddDocTemplate(CMultiDocTemplate::Make<CMapsmithDoc, CChildFrame, CMapsmithView>(IDR_SCRIPTTYPE, kScriptFormat));

    auto frame = std::make_unique<CMainFrame>();
    if (!frame->LoadFrame(IDR_MAINFRAME))
        return false;
    SetMainFrame(frame.release());
    // Dialogs such as the About box show the application's icon.
    QApplication::setWindowIcon(AfxLoadIcon(IDR_MAINFRAME));

    GetMainFrame()->DragAcceptFiles();
    EnableShellOpen(cmdInfo);

    if (!ProcessShellCommand(cmdInfo)) {
        // A run that ends here (a print, a failed open) shows no window to
        // wait for; one that unregistered must not register again.
        if (cmdInfo.m_nShellCommand != CCommandLineInfo::ShellCommand::AppUnregister)
            RegisterShellFileTypes();
        return false;
    }

    // Maximized, whatever state the program was started in.
    GetMainFrame()->showMaximized();
    // The desktop files, with icons drawn at every size and the user's
    // defaults read, are not needed for the first paint.
    AfterFirstPaint(GetMainFrame(), [this] { RegisterShellFileTypes(); });
    ReportUnreadableSettings();
    ReportInterruptedSaves();
    return true;
}

void CMapsmithApp::ReportUnreadableSettings()
{
    // In the status bar, not a message box: the program works all the same,
    // only without what the store would keep.
    if (const SettingsStore *store = GetSettingsStore(); store && store->IsLeftAlone())
        GetMainFrame()->SetMessageText(QStringLiteral("The settings file %1 cannot be read, so recent files will not "
                                                      "be kept.")
                                           .arg(LocalPath::ForDisplay(store->FileName())));
}

void CMapsmithApp::ReportInterruptedSaves()
{
    const QStringList copies = SaveBackup::Leftovers();
    if (copies.isEmpty())
        return;
    QStringList shown;
    for (const QString &copy : copies)
        shown << LocalPath::ForDisplay(copy);
    AfxMessageBox(QStringLiteral("A save was interrupted before it completed, so a file may hold only part of its "
                                 "content. What the file held before that save is kept in:\n\n%1\n\nCompare the "
                                 "file with this copy, restore it if needed, and then delete the copy.")
                      .arg(shown.join('\n')),
                  MessageButtons::Ok, MessageIcon::Exclamation);
}

void CMapsmithApp::EnableShellOpen(const CCommandLineInfo &info)
{
    // A run that ends once its command is done takes no requests: they
    // would be lost with it. A later start then runs on its own.
    using ShellCommand = CCommandLineInfo::ShellCommand;
    switch (info.m_nShellCommand) {
    case ShellCommand::FilePrint:
    case ShellCommand::FilePrintTo:
    case ShellCommand::AppUnregister:
        return;
    case ShellCommand::FileNew:
    case ShellCommand::FileOpen:
    case ShellCommand::FileDDE:
        break;
    }
    m_pShellRequests = std::make_unique<ShellRequestHandler>(*this, ShellRequestHandler::RunOf(info));
    m_pShellRequests->Listen();
}

void CMapsmithApp::RegisterShellFileTypes()
{
    // The program's path as the system has it: Qt's decoded form loses
    // bytes that are not UTF-8.
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    const QByteArray pathBytes = length > 0 ? QByteArray(buffer, length)
                                            : QFile::encodeName(QCoreApplication::applicationFilePath());
    const std::optional<QString> program = DesktopEntry::ExecutablePath(pathBytes);
    if (!program) {
        std::fputs(kPathNotUtf8Message, stderr);
        return;
    }
    DesktopIntegration().Install(*program, {AfxLoadIcon(IDR_MAINFRAME), AfxLoadIcon(IDR_SCRIPTTYPE)});
}

void CMapsmithApp::UnregisterShellFileTypes()
{
    DesktopIntegration().Uninstall();
}

void CMapsmithApp::OnAppAbout()
{
    CAboutBox aboutBox;
    aboutBox.DoModal();
}
