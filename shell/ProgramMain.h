#pragma once

#include <functional>

// The program from its arguments to its exit code, after the options that
// end it at once (ProgramInfoOption). Qt is given none of the arguments:
// its own switches ("-reverse", "-style", "-platform", ...) would act on the
// program, which ignores every switch it does not know. The names on the
// command line keep their bytes (LocalPath), UTF-8 or not.
// onQtStarted runs once Qt is up, before the application object; the
// start-up benchmark installs its probe there.
int RunProgram(int argc, char **argv, const std::function<void()> &onQtStarted = {});
