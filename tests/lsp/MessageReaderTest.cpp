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
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(fds[1], input.data() + done, input.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        close(fds[1]);
    });
    MessageReader reader(fds[0]);
    std::vector<Frame> frames;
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

TEST(MessageReader, SkipsAnOversizedBodyWithoutKeepingIt)
{
    const std::string big(MessageReader::kMaxBodyBytes + 10, ' ');
    const auto frames = ReadAll(Framed(big) + Framed("{}"));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].status, Frame::Status::TooLarge);
    EXPECT_EQ(frames[0].size, big.size());
    EXPECT_TRUE(frames[0].body.empty());
    EXPECT_EQ(frames[1].body, "{}");
}

TEST(MessageReader, EndsOnATruncatedFrame)
{
    for (const std::string &input : {std::string("Content-Length: 10\r\n\r\n{\"a\""), std::string("Content-Len")}) {
        const auto frames = ReadAll(input);
        ASSERT_EQ(frames.size(), 1u) << input;
        EXPECT_EQ(frames[0].status, Frame::Status::End);
    }
}
