// The language server's message reader on any bytes: it reads them to the
// end without hanging, and what it hands on is no more than it was given.
#include "fuzz/FuzzTarget.h"
#include "lsp/MessageReader.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void FuzzOne(const std::uint8_t *data, std::size_t size)
{
    // The input fits in a pipe's buffer, so it is written whole before the
    // reader starts, and the closed end tells it where the input stops.
    int ends[2];
    if (pipe(ends) != 0) {
        std::perror("pipe");
        std::abort();
    }
    if (write(ends[1], data, size) != static_cast<ssize_t>(size)) {
        std::perror("write");
        std::abort();
    }
    close(ends[1]);
    lsp::MessageReader reader(ends[0]);
    std::size_t frames = 0;
    std::size_t bodyBytes = 0;
    for (;;) {
        const lsp::Frame frame = reader.Next();
        if (frame.status == lsp::Frame::Status::End)
            break;
        if (++frames > size + 1)
            FuzzFail("the reader comes to the end of its input");
        bodyBytes += frame.body.size();
        if (frame.status != lsp::Frame::Status::Message && !frame.body.empty())
            FuzzFail("only a message has a body");
    }
    if (bodyBytes > size)
        FuzzFail("the bodies are no larger than the input");
    if (reader.Next().status != lsp::Frame::Status::End)
        FuzzFail("the end stays the end");
    close(ends[0]);
}
