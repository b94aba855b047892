#pragma once

#include <optional>
#include <string>

namespace lsp {

// file: URIs and the paths they name. Paths are bytes, whatever their
// encoding: a byte a URI cannot hold as it is travels percent-encoded.
class FileUri {
public:
    static std::string FromPath(const std::string &path);
    // The absolute path of a file: URI (with an empty or "localhost" host),
    // or nothing for another scheme or a malformed escape.
    static std::optional<std::string> ToPath(const std::string &uri);
};

}  // namespace lsp
