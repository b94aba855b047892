#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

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
    // For TooLarge: the request's id when its top level had one (else null),
    // so that the request can still be answered.
    nlohmann::json id;
};

// Reads "Content-Length: N\r\n...\r\n\r\n<N bytes>" frames from a file
// descriptor. Lines that are no headers, overlong header lines and
// oversized bodies are skipped without being stored, so no input can make
// the reader hold more than the limits below. After junk the reader finds
// its way back at the next "Content-Length:", even in the middle of a line
// (a stray byte, or a body shorter than its length said, runs into the next
// header without a line break).
class MessageReader {
public:
    // A 64 MiB script, escaped into JSON, fits with room to spare.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{256} << 20;
    static constexpr std::size_t kMaxHeaderLine = 4096;

    explicit MessageReader(int fd);
    Frame Next();
    // Bytes to read again before the rest of the input: the start of the
    // next frame, found at the end of a body whose length was too long.
    void PutBack(std::string_view bytes);

private:
    enum class Line {
        Ok,
        Overlong,
        End
    };
    Line ReadLine(std::string &line);
    bool Fill();
    // Reads `size` bytes into `body`, or only scans them when it is null.
    bool ReadBody(std::size_t size, std::string *body, class JsonScan *scan = nullptr);

    int m_fd;
    std::string m_buffer;
    std::size_t m_pos = 0;
};

}  // namespace lsp
