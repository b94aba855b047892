/*
 * Starts a built tool as a child process with fork and execv. Its standard input, output and error
 * are tied to files in a private capture folder. The parent waits, then returns the exit code and
 * the captured output. ToolStart adds a file size limit, environment entries, another standard
 * output and another user, all applied in the child before exec.
 */
#include "tests/tools/GeneratorProcess.h"

#include "tests/support/ComposedScripts.h"
#include "tests/support/ScratchFolder.h"

#include <fcntl.h>
#include <grp.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

ProcessResult RunGenerator(const std::vector<std::string> &arguments, const std::filesystem::path &folder,
                           const ToolStart &start)
{
    return RunTool("mapsmith-generate", arguments, folder, start);
}

ProcessResult RunTool(const std::string &name, const std::vector<std::string> &arguments,
                      const std::filesystem::path &folder, const ToolStart &start)
{
    const std::string program = std::string(MAPSMITH_BUILD_DIR) + "/" + name;
    // Captured output goes to a folder of its own, so that the working
    // folder shows only what the program wrote.
    const ScratchFolder capture;
    const std::string outPath = (capture.Path() / "out").string();
    const std::string errPath = (capture.Path() / "err").string();
    const std::string inPath = (capture.Path() / "in").string();
    // Written before the fork; an empty input gives an empty file, so the child reads end of file
    // at once.
    std::ofstream(inPath, std::ios::binary) << start.input;

    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open(inPath.c_str(), O_RDONLY);
        // Any failure while setting up the child exits with 126, which the tests can tell apart
        // from kNotStarted.
        if (out < 0 || err < 0 || in < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0
            || ::dup2(in, STDIN_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        if (start.standardOutput == "-") {
            ::close(STDOUT_FILENO);
        } else if (start.standardOutput) {
            // Opened without O_CREAT, so the file must already exist, as /dev/full does.
            const int redirected = ::open(start.standardOutput->c_str(), O_WRONLY);
            if (redirected < 0 || ::dup2(redirected, STDOUT_FILENO) < 0)
                ::_exit(126);
        }
        if (start.fileSizeLimit) {
            const rlimit limit{*start.fileSizeLimit, *start.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (const std::string &entry : start.environment)
            ::putenv(const_cast<char *>(entry.c_str()));
        // Supplementary groups go first, then the group, then the user, because once setuid drops
        // root the other two calls would be refused; the group id is the same number as the user
        // id.
        if (start.user && (::setgroups(0, nullptr) != 0 || ::setgid(*start.user) != 0 || ::setuid(*start.user) != 0))
            ::_exit(kNotStarted);
        ::execv(program.c_str(), argv.data());
        ::_exit(kNotStarted);
    }

    ProcessResult result;
    int status = 0;
    // A failed fork or a death by signal leaves exitCode at -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    // The capture folder, with out, err and in, is removed as the function returns.
    return result;
}
