// mapsmith-lsp: the language server over standard input and output.

#include "lsp/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kUsage =
    "Usage: mapsmith-lsp [--stdio] [--clientProcessId=N] | --version | --help\n"
    "A language server for random map scripts, speaking the Language Server\n"
    "Protocol over standard input and output.\n"
    "  --stdio               serve over standard input and output (the default)\n"
    "  --clientProcessId=N   the client's process id, as clients pass it; ignored\n"
    "  --version             print the version and exit\n"
    "  --help                print this help and exit\n";

// Clients add "--clientProcessId=N" (or "--clientProcessId N") on their own;
// the server ends with its input, so it needs no other sign of the client.
bool IsProcessId(std::string_view value)
{
    return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("mapsmith-lsp %s\n", MAPSMITH_VERSION);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage.data(), stdout);
            return 0;
        }
        constexpr std::string_view processId = "--clientProcessId";
        if (arg.starts_with(processId) && arg.size() > processId.size() && arg[processId.size()] == '='
            && IsProcessId(arg.substr(processId.size() + 1))) {
            continue;
        }
        if (arg == processId && i + 1 < argc && IsProcessId(argv[i + 1])) {
            ++i;
            continue;
        }
        if (arg != "--stdio") {
            std::fprintf(stderr, "mapsmith-lsp: unknown option '%s'\n%s", argv[i], kUsage.data());
            return 2;
        }
    }
    // A client that goes away must end the server through a failed write,
    // not kill it with SIGPIPE halfway through a message.
    std::signal(SIGPIPE, SIG_IGN);
    auto *server = new lsp::Server(STDIN_FILENO, STDOUT_FILENO, MAPSMITH_VERSION);
    const int code = server->Run();
    // The input thread may still be blocked reading; leave without running
    // destructors under it. Output is written unbuffered, so nothing is lost.
    std::_Exit(code);
}
