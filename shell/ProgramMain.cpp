/*
 * Starts Qt with the program's name alone, then converts the remaining arguments with LocalPath,
 * hands them to the application object and runs it.
 */
#include "shell/ProgramMain.h"

#include "framework/LocalPath.h"
#include "shell/CMapsmithApp.h"
#include "shell/WindowStateReport.h"

#include "base/CompactHeap.h"

#include <QApplication>
#include <QStringList>

int RunProgram(int argc, char **argv, const std::function<void()> &onQtStarted)
{
    UseCompactHeap();
    // Qt keeps a reference to its argument count for its whole life.
    int qtArgc = 1;
    // With a count of 1, Qt reads argv[0] only and never sees the other arguments.
    QApplication qtApp(qtArgc, argv);
    if (onQtStarted)
        onQtStarted();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(LocalPath::FromBytes(argv[i]));
    CMapsmithApp app;
    app.SetCommandLine(arguments);
    WindowStateReport::StartIfAsked(&qtApp);
    return app.Run();
}
