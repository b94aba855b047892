#pragma once

#include <cstddef>
#include <string>

namespace lsp {

// One framed message read from the client.
struct Frame {
    enum class Status {
        Message,  // body holds the content
        TooLarge,  // the content was skipped; size holds its length
        BadHeader,  // a header block without a usable Content-Length was skipped
        End,  // the input ended (or broke off in the middle of a message)
    };
    Status status = Status::End;
    std::string body;
    std::size_t size = 0;
};

// Reads "Content-Length: N\r\n...\r\n\r\n<N bytes>" frames from a file
// descriptor. Lines that are no headers, overlong header lines and
// oversized bodies are skipped without being stored, so no input can make
// the reader hold more than the limits below.
class MessageReader {
public:
    static constexpr std::size_t kMaxBodyBytes = 16u << 20;
    static constexpr std::size_t kMaxHeaderLine = 4096;

    explicit MessageReader(int fd);
    Frame Next();

private:
    enum class Line {
        Ok,
        Overlong,
        End
    };
    Line ReadLine(std::string &line);
    bool Fill();
    bool ReadBody(std::size_t size, std::string *body);

    int m_fd;
    std::string m_buffer;
    std::size_t m_pos = 0;
};

}  // namespace lsp
