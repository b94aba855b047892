#pragma once

#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace lsp {

// workspace/symbol: the sections, commands and #const/#define names of the
// open scripts and of the *.rms files under the workspace's folders whose
// names hold the query's characters in order, case ignored. Answered on
// the background thread from the open scripts' latest analyses; a file on
// disk is parsed there, and its symbols kept until the file changes.
class WorkspaceSymbols {
public:
    static constexpr std::size_t kMaxResults = 1000;

    explicit WorkspaceSymbols(DocumentStore &store);
    void Register(Dispatcher &dispatcher);
    // The folders of initialize's params: workspaceFolders, else rootUri,
    // else rootPath.
    void Initialize(const nlohmann::json &params);

    // How well a name matches a query: 0 when it starts with it, 1 when it
    // holds it, 2 when it holds its characters in order; nothing when not.
    // Letters match in either case.
    static std::optional<int> Rank(std::string_view query, std::string_view name);

private:
    struct Symbol {
        std::string name;
        std::string container;  // the section or command it stands in
        int kind = 0;
        std::uint32_t firstLine = 0, firstColumn = 0, lastLine = 0, lastColumn = 0;
    };
    struct OpenSource {
        std::string uri;
        std::string path;  // empty when the URI names no file
        std::uint64_t generation = 0;
        std::shared_ptr<Snapshot> snapshot;
    };
    struct FileSymbols {
        struct stat seen { };
        std::vector<Symbol> symbols;
    };

    static std::vector<Symbol> Collect(const rms::Analysis &analysis);
    void AddFolders(const nlohmann::json &folders);
    // The background thread's part; the only one that touches the caches.
    nlohmann::json Answer(const std::string &query, const std::vector<OpenSource> &open,
                          const std::vector<std::string> &folders);
    // Parses a file on disk again when it changed since its symbols were kept.
    void Refresh(const std::string &path);

    DocumentStore &m_store;
    std::vector<std::string> m_folders;
    std::map<std::string, std::pair<std::uint64_t, std::vector<Symbol>>> m_openSymbols;
    std::map<std::string, FileSymbols> m_fileSymbols;
};

}  // namespace lsp
