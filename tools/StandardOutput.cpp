/*
 * Writes standard output, keeping the first write error for Failure's message.
 */
#include "tools/StandardOutput.h"

#include "base/WriteAll.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void StandardOutput::HoldIfClosed()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    const int held = ::open("/dev/null", O_RDONLY);
    // open takes the lowest free number, which is 1 unless standard input is closed too; then it
    // gets 0 and dup2 moves it to 1.
    if (held >= 0 && held != STDOUT_FILENO) {
        ::dup2(held, STDOUT_FILENO);
        ::close(held);
    }
}

void StandardOutput::Write(std::string_view bytes)
{
    if (m_error == 0)
        m_error = WriteAll(STDOUT_FILENO, bytes);
}

std::string StandardOutput::Failure() const
{
    return std::string("writing to standard output failed (") + std::strerror(m_error) + ")";
}
