#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lsp {

// The scripts (*.rms, the suffix in any case) under a workspace's folders.
// The walk keeps a stack of its own; it passes over folders it cannot
// read, hidden folders and links to folders (a link may lead back up), and
// stops after kMaxEntries names or kMaxScripts scripts, so that a workspace
// opened at a home folder costs a bounded time.
class ScriptFinder {
public:
    static constexpr std::size_t kMaxScripts = 10000;
    static constexpr std::size_t kMaxEntries = 200000;

    // Each script once, by path, in the order of the folders and then of
    // the names.
    static std::vector<std::string> Find(const std::vector<std::string> &folders);
};

}  // namespace lsp
