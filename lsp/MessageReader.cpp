/*
 * Reads Content-Length frames through one buffer, m_buffer, where m_pos marks the first unconsumed
 * byte. Next reads header lines with ReadLine, which refills through Fill, and then takes the body
 * with ReadBody. A body over kMaxBodyBytes is only fed to a JsonScan, to keep its id, and is never
 * stored. PutBack puts bytes ahead of whatever is still unread.
 */
#include "lsp/MessageReader.h"

#include "lsp/JsonScan.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <unistd.h>

namespace lsp {
namespace {

    bool EqualsFolded(std::string_view a, std::string_view b)
    {
        // The sizes must match; then each pair of bytes is compared after lower-casing, so
        // "CONTENT-length" matches "Content-Length".
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }

    // Where "Content-Length" starts in a line, in any case; npos when nowhere.
    std::size_t FindLengthHeader(std::string_view line)
    {
        constexpr std::string_view name = "content-length";
        for (std::size_t at = 0; at + name.size() <= line.size(); ++at) {
            if (EqualsFolded(line.substr(at, name.size()), name)) {
                return at;
            }
        }
        return std::string_view::npos;
    }

    std::string_view Trim(std::string_view s)
    {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
            s.remove_prefix(1);
        }
        // A trailing '\r' is dropped as well, so a CRLF line ends up like an LF line.
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
            s.remove_suffix(1);
        }
        return s;
    }

}  // namespace

MessageReader::MessageReader(int fd)
    : m_fd(fd)
{
}

bool MessageReader::Fill()
{
    // Drop what was consumed, so that a long session does not pile up input.
    if (m_pos > 0 && (m_pos == m_buffer.size() || m_pos >= m_buffer.size() / 2)) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    char chunk[65536];
    for (;;) {
        // One read that yields bytes is enough. EINTR retries, while end of input (0) or any other
        // error returns false.
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got > 0) {
            m_buffer.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

MessageReader::Line MessageReader::ReadLine(std::string &line)
{
    line.clear();
    bool overlong = false;
    for (;;) {
        const std::size_t newline = m_buffer.find('\n', m_pos);
        const std::size_t end = newline == std::string::npos ? m_buffer.size() : newline;
        line.append(m_buffer, m_pos, end - m_pos);
        // Keep the end of an overlong line: a header may follow junk there.
        if (line.size() > kMaxHeaderLine) {
            line.erase(0, line.size() - kMaxHeaderLine);
            overlong = true;
        }
        if (newline != std::string::npos) {
            m_pos = newline + 1;
            return overlong ? Line::Overlong : Line::Ok;
        }
        // With no newline yet, every buffered byte is already in line, so all of it is consumed
        // and more is read. If the input ends mid-line, the partial line is dropped and End is
        // returned.
        m_pos = m_buffer.size();
        if (!Fill()) {
            return Line::End;
        }
    }
}

void MessageReader::PutBack(std::string_view bytes)
{
    m_buffer.erase(0, m_pos);
    m_buffer.insert(0, bytes);
    m_pos = 0;
}

bool MessageReader::ReadBody(std::size_t size, std::string *body, JsonScan *scan)
{
    while (size > 0) {
        if (m_pos == m_buffer.size() && !Fill()) {
            return false;
        }
        const std::size_t take = std::min(size, m_buffer.size() - m_pos);
        if (body) {
            body->append(m_buffer, m_pos, take);
        }
        if (scan) {
            scan->Feed(std::string_view(m_buffer).substr(m_pos, take));
        }
        m_pos += take;
        size -= take;
    }
    return true;
}

Frame MessageReader::Next()
{
    std::string line;
    std::size_t length = 0;
    bool haveLength = false;
    bool bad = false;
    bool any = false;
    for (;;) {
        const Line got = ReadLine(line);
        if (got == Line::End) {
            return {};
        }
        std::string_view text = Trim(line);
        const std::size_t header = FindLengthHeader(text);
        // A header found after junk, or in an overlong line even at its start (that start was
        // cut), restarts the header block from here.
        if (header != std::string_view::npos && (header > 0 || got == Line::Overlong)) {
            // Junk before a header on the same line: start again at the header.
            text.remove_prefix(header);
            haveLength = false;
            bad = false;
        } else if (got == Line::Overlong) {
            any = true;
            continue;  // junk: no header line is that long
        }
        if (text.empty() && got == Line::Ok) {
            if (!any) {
                continue;  // blank lines between frames
            }
            break;
        }
        any = true;
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            continue;  // junk: not a header line
        }
        if (EqualsFolded(Trim(text.substr(0, colon)), "Content-Length")) {
            const std::string_view value = Trim(text.substr(colon + 1));
            std::size_t parsed = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), parsed);
            // The whole value must be digits that fit a size_t. "12x", an empty value or an
            // overflow marks the block as bad.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size()) {
                bad = true;
            } else {
                length = parsed;
                haveLength = true;
            }
        }
    }
    // A bad value refuses the whole block, even next to a good one, unless a later mid-line header
    // restarted it. No body is read then.
    if (bad || !haveLength) {
        Frame frame;
        frame.status = Frame::Status::BadHeader;
        return frame;
    }
    Frame frame;
    frame.size = length;
    if (length > kMaxBodyBytes) {
        JsonScan scan;
        // The oversized body is read through to its end so that the next frame lines up. If the
        // input ends first, the frame is End.
        frame.status = ReadBody(length, nullptr, &scan) ? Frame::Status::TooLarge : Frame::Status::End;
        frame.id = scan.Id();
        return frame;
    }
    frame.body.reserve(length);
    frame.status = ReadBody(length, &frame.body) ? Frame::Status::Message : Frame::Status::End;
    return frame;
}

}  // namespace lsp
