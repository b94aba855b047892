/*
 * Holds the main window and the receiver of main-window commands for the whole process.
 */
#include "framework/AfxMainWnd.h"

#include <QPointer>
#include <QWidget>

namespace {
// QPointer goes null when the window is destroyed, so AfxGetMainWnd then returns nullptr.
QPointer<QWidget> mainWindow;
std::function<void(int)> commandReceiver;
}  // namespace

QWidget *AfxGetMainWnd()
{
    return mainWindow;
}

void AfxSetMainWnd(QWidget *window)
{
    mainWindow = window;
}

void AfxSetMainCommandReceiver(std::function<void(int)> receiver)
{
    commandReceiver = std::move(receiver);
}

void AfxSendMainCommand(int commandId)
{
    // A command sent before any receiver is set is dropped.
    if (commandReceiver)
        commandReceiver(commandId);
}
