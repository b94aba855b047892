/*
 * Answers an information option with its exit code, else runs the program.
 */
#include "shell/ProgramInfoOption.h"
#include "shell/ProgramMain.h"

int main(int argc, char **argv)
{
    if (const std::optional<int> exitCode = ProgramInfoOption::Run(argc, argv))
        return *exitCode;
    return RunProgram(argc, argv);
}
