// mapsmith-lsp: the language server over standard input and output.

#include "lsp/Server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kUsage =
    "Usage: mapsmith-lsp [--stdio | --version | --help]\n"
    "A language server for random map scripts, speaking the Language Server\n"
    "Protocol over standard input and output.\n"
    "  --stdio    serve over standard input and output (the default)\n"
    "  --version  print the version and exit\n"
    "  --help     print this help and exit\n";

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
