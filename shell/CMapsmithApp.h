#pragma once

#include "framework/CWinApp.h"

#include <memory>

class ShellRequestHandler;

// The program's application object: its start-up registers the script
// document type, makes the main window, connects the program to the
// desktop and carries out the command line. It handles About, New and Open.
class CMapsmithApp : public CWinApp {
public:
    // On standard error when the program cannot be announced to the desktop.
    static constexpr char kPathNotUtf8Message[] =
        "mapsmith: the program's path is not valid UTF-8, so it is not registered with the desktop\n";

    CMapsmithApp();
    ~CMapsmithApp() override;

    bool InitInstance() override;

protected:
    const MessageMap *GetMessageMap() const override;
    void UnregisterShellFileTypes() override;

    void OnAppAbout();

private:
    void EnableShellOpen(const CCommandLineInfo &info);
    // Tells of the copies that saves killed halfway left behind, where
    // they are, so the user can restore the file; nothing is restored
    // without the user.
    void ReportInterruptedSaves();
    void ReportUnreadableSettings();
    void RegisterShellFileTypes();

    std::unique_ptr<ShellRequestHandler> m_pShellRequests;
};
