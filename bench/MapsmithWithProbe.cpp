// The editor as users run it, plus the start-up benchmark's first-shown probe.
#include "bench/FirstShownProbe.h"
#include "shell/ProgramInfoOption.h"
#include "shell/ProgramMain.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> exitCode = ProgramInfoOption::Run(argc, argv))
        return *exitCode;
    return RunProgram(argc, argv, InstallFirstShownProbeIfRequested);
}
