// The socket's request parser: any bytes are either no request or one that
// survives being written and read again unchanged.
#include "fuzz/FuzzTarget.h"
#include "shell/ShellRequest.h"

#include <QByteArray>

void FuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<ShellRequest> request = ShellRequest::ParseBytes(bytes);
    if (!request)
        return;
    if (request->path.isEmpty())
        FuzzFail("a request has a path");
    const std::optional<ShellRequest> again = ShellRequest::ParseBytes(request->ToBytes());
    if (!again || !(*again == *request))
        FuzzFail("a parsed request reads back the same");
}
