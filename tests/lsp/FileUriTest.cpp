// file: URIs to paths and back: escapes, hosts, other schemes.

#include "lsp/FileUri.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The rows cover escapes in either letter case decoding to raw bytes (%E9 becomes the single byte
// 0xE9, not UTF-8), an empty or "localhost" host, a query and fragment that are dropped, and the
// refusals: any other host, a cut-off or non-hex escape, another scheme, and a URI with no path.
TEST(FileUri, ReadsThePathOfFileUrisOnly)
{
    const struct {
        const char *uri;
        std::optional<std::string> path;
    } cases[] = {
        {"file:///tmp/a.rms", "/tmp/a.rms"},
        {"file:///tmp/sub%20dir/caf%E9.rms", "/tmp/sub dir/caf\xe9.rms"},
        {"file:///tmp/%c3%a9", "/tmp/\xc3\xa9"},
        {"file://localhost/tmp/a.rms", "/tmp/a.rms"},
        {"file:///tmp/a.rms?x#y", "/tmp/a.rms"},
        {"file://server/share/a.rms", std::nullopt},
        {"file:///tmp/bad%2", std::nullopt},
        {"file:///tmp/bad%zz", std::nullopt},
        {"untitled:Untitled-1", std::nullopt},
        {"file:", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(lsp::FileUri::ToPath(c.uri), c.path) << c.uri;
    }
}

TEST(FileUri, PathsComeBackFromTheirUris)
{
    // The second path holds a space, '#', '?' and a byte above 127, and the third holds literal
    // '%' signs, so the round trip shows that FromPath escapes each of them and ToPath undoes it
    // exactly.
    for (const std::string path : {"/tmp/plain.rms", "/tmp/sub dir/caf\xe9 #1?.rms", "/t%mp/100%.rms"}) {
        const std::string uri = lsp::FileUri::FromPath(path);
        // None of these characters may appear unescaped in the URI; 0xE9 is checked as a raw byte.
        EXPECT_EQ(uri.find_first_of(" #?\xe9"), std::string::npos) << uri;
        EXPECT_EQ(lsp::FileUri::ToPath(uri), path) << uri;
    }
}

}  // namespace
