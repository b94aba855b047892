/*
 * Splits a byte stream read from a file descriptor into Content-Length frames. Each call to Next
 * returns one Frame whose status marks a message, a bad header, a body too large to keep, or the
 * end of input. PutBack queues bytes that are read before the descriptor's. The tests feed pipes
 * and check that the reader recovers from junk and carries on to End.
 */
#include "lsp/MessageReader.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>

using lsp::Frame;
using lsp::MessageReader;

namespace {

// Feeds bytes into a pipe from a thread (they may exceed the pipe's buffer)
// and reads every frame back.
std::vector<Frame> ReadAll(const std::string &input)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    // A write larger than the pipe buffer blocks until someone reads, so writing on this thread
    // while the main thread reads avoids a deadlock.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(fds[1], input.data() + done, input.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Closing the write end gives the reader end of file, which ends the loop below with an
        // End frame.
        close(fds[1]);
    });
    MessageReader reader(fds[0]);
    std::vector<Frame> frames;
    // The End frame is kept too, so every returned list ends with it.
    for (;;) {
        Frame frame = reader.Next();
        const bool end = frame.status == Frame::Status::End;
        frames.push_back(std::move(frame));
        if (end) {
            break;
        }
    }
    writer.join();
    close(fds[0]);
    return frames;
}

std::string Framed(const std::string &body)
{
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

TEST(MessageReader, ReadsFramesWithOtherHeadersAndAnyCase)
{
    // The second header has a lower-case name, two spaces before its value and an extra
    // Content-Type line. The empty body that follows is a Message, not End.
    const auto frames = ReadAll(Framed("{}") + "content-length:  3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1]"
                                + Framed(""));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].body, "{}");
    EXPECT_EQ(frames[1].body, "[1]");
    EXPECT_EQ(frames[2].status, Frame::Status::Message);
    EXPECT_EQ(frames[2].body, "");
    EXPECT_EQ(frames[3].status, Frame::Status::End);
}

TEST(MessageReader, SkipsJunkAndBadLengthsAndKeepsGoing)
{
    const std::string overlong(100000, 'x');
    // A junk line is skipped silently, while a negative length, a length with trailing letters and
    // a 100000-byte header line each give one BadHeader.
    const auto frames = ReadAll("garbage line\r\n" + Framed("{\"a\":1}") + "Content-Length: -5\r\n\r\n"
                                + "Content-Length: 12abc\r\n\r\n" + overlong + "\r\n\r\n" + Framed("{}"));
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].body, "{\"a\":1}");
    EXPECT_EQ(frames[1].status, Frame::Status::BadHeader);
    EXPECT_EQ(frames[2].status, Frame::Status::BadHeader);
    EXPECT_EQ(frames[3].status, Frame::Status::BadHeader);
    EXPECT_EQ(frames[4].body, "{}");
    EXPECT_EQ(frames[5].status, Frame::Status::End);
}

TEST(MessageReader, SkipsAnOversizedBodyWithoutKeepingItButReadsItsId)
{
    // The padding alone is kMaxBodyBytes, so the JSON around it puts the body over the limit. The
    // id comes after the padding, so the reader must find it while skipping.
    const std::string request = "{\"params\":\"" + std::string(MessageReader::kMaxBodyBytes, ' ') + "\",\"id\":5}";
    const auto frames = ReadAll(Framed(request) + Framed("{}"));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].status, Frame::Status::TooLarge);
    EXPECT_EQ(frames[0].size, request.size());
    EXPECT_TRUE(frames[0].body.empty());
    EXPECT_EQ(frames[0].id, 5);
    EXPECT_EQ(frames[1].body, "{}");
}

TEST(MessageReader, FindsAHeaderAfterJunkOnTheSameLine)
{
    const std::string longJunk(20000, 'j');
    // Each header here follows junk on its own line: a single "x", a stray "}", and 20000 bytes
    // with no line end.
    const auto frames = ReadAll("x" + Framed("{\"a\":1}") + "}" + Framed("[2]") + longJunk + Framed("[3]"));
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].body, "{\"a\":1}");
    EXPECT_EQ(frames[1].body, "[2]");
    EXPECT_EQ(frames[2].body, "[3]");
    EXPECT_EQ(frames[3].status, Frame::Status::End);
}

TEST(MessageReader, ReadsBytesPutBackBeforeTheRest)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // A length one too long: the body takes the next header's first byte.
    const std::string input = "Content-Length: 4\r\n\r\n[1]Content-Length: 3\r\n\r\n[2]";
    ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    MessageReader reader(fds[0]);
    EXPECT_EQ(reader.Next().body, "[1]C");
    // The "C" put back joins the unread "ontent-Length: 3..." in the pipe to form the next header
    // again.
    reader.PutBack("C");
    EXPECT_EQ(reader.Next().body, "[2]");
    reader.PutBack("Content-Length: 3\r\n\r\n[9]");
    EXPECT_EQ(reader.Next().body, "[9]");
    EXPECT_EQ(reader.Next().status, Frame::Status::End);
    close(fds[0]);
}

TEST(MessageReader, EndsOnATruncatedFrame)
{
    // A body cut short and a header cut off mid-name both end the stream without a partial frame.
    for (const std::string &input : {std::string("Content-Length: 10\r\n\r\n{\"a\""), std::string("Content-Len")}) {
        const auto frames = ReadAll(input);
        ASSERT_EQ(frames.size(), 1u) << input;
        EXPECT_EQ(frames[0].status, Frame::Status::End);
    }
}
