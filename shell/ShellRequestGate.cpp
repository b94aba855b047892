/*
 * True only while the main window exists and is enabled, and neither the framework nor Qt has a
 * modal open.
 */
#include "shell/ShellRequestGate.h"

#include "framework/AfxMainWnd.h"
#include "framework/ModalHost.h"

#include <QApplication>
#include <QWidget>

bool MainWindowAcceptsShellRequests()
{
    const QWidget *mainWindow = AfxGetMainWnd();
    return mainWindow && mainWindow->isEnabled() && !ModalHost::IsModalActive()
           && !QApplication::activeModalWidget();
}
