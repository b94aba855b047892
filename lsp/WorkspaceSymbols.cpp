/*
 * Answers workspace/symbol from two sources: the open scripts' snapshots, and script files found
 * under the workspace folders. For each source it collects the sections, commands and definitions,
 * ranks their names against the query and returns the best kMaxResults. Register copies the open
 * scripts and the folder list on the request side. Answer then works only from those copies, and
 * it is the only method that touches the caches. Open scripts are cached by URI and document
 * generation, files on disk by path and stat data. Each answer rebuilds both caches from the
 * scripts it saw, so entries for closed or vanished files are dropped.
 */
#include "lsp/WorkspaceSymbols.h"

#include "base/ScriptFileReader.h"
#include "language/Outline.h"
#include "lsp/FileUri.h"
#include "lsp/Protocol.h"
#include "lsp/ScriptFinder.h"
#include "lsp/StructureFeatures.h"

#include <algorithm>
#include <set>

namespace lsp {

using nlohmann::json;

namespace {

    // The fold covers ASCII only; code page letters above 127 compare as they are.
    char Folded(char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    // Only these kinds become symbols; other outline items are walked just for their children.
    bool Listed(rms::OutlineKind kind)
    {
        return kind == rms::OutlineKind::Section || kind == rms::OutlineKind::Command
               || kind == rms::OutlineKind::Definition;
    }

    // A file counts as unchanged only when device, inode, size and modification time all match its
    // cached stat.
    bool SameFile(const struct stat &a, const struct stat &b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
               && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    }

}  // namespace

WorkspaceSymbols::WorkspaceSymbols(DocumentStore &store)
    : m_store(store)
{
}

void WorkspaceSymbols::Register(Dispatcher &dispatcher)
{
    // The deferred handler copies everything Answer needs now: snapshots, generations and the
    // folder list. The returned closure therefore never reads m_store or m_folders later.
    dispatcher.OnDeferredRequest("workspace/symbol", [this](const json &params) {
        std::string query = params.at("query").get<std::string>();
        std::vector<OpenSource> open;
        for (auto &[uri, script] : m_store.All()) {
            open.push_back({uri, FileUri::ToPath(uri).value_or(""), script.generation, DocumentStore::Current(script)});
        }
        return [this, query = std::move(query), open = std::move(open), folders = m_folders] {
            return Answer(query, open, folders);
        };
    });
    dispatcher.OnNotification("workspace/didChangeWorkspaceFolders", [this](const json &params) {
        const json &event = params.at("event");
        for (const json &removed : event.value("removed", json::array())) {
            const std::optional<std::string> path = FileUri::ToPath(removed.at("uri").get<std::string>());
            // Removing erases every entry equal to the folder's path; a folder that isn't listed
            // changes nothing.
            std::erase(m_folders, path.value_or(""));
        }
        AddFolders(event.value("added", json::array()));
    });
}

void WorkspaceSymbols::Initialize(const json &params)
{
    // Initializing again discards earlier folders. Only the first form present is used.
    m_folders.clear();
    if (params.contains("workspaceFolders") && params["workspaceFolders"].is_array()) {
        AddFolders(params["workspaceFolders"]);
    } else if (params.contains("rootUri") && params["rootUri"].is_string()) {
        AddFolders(json::array({{{"uri", params["rootUri"]}}}));
    } else if (params.contains("rootPath") && params["rootPath"].is_string()) {
        // rootPath is taken as a path as it is, with no URI conversion and no duplicate check.
        m_folders.push_back(params["rootPath"].get<std::string>());
    }
}

void WorkspaceSymbols::AddFolders(const json &folders)
{
    for (const json &folder : folders) {
        // Entries that are not objects, or that lack a string uri, are skipped, and so are folders
        // that are already listed.
        const json uri = folder.is_object() ? folder.value("uri", json()) : json();
        const std::optional<std::string> path = uri.is_string() ? FileUri::ToPath(uri.get<std::string>()) : std::nullopt;
        if (path && std::find(m_folders.begin(), m_folders.end(), *path) == m_folders.end()) {
            m_folders.push_back(*path);
        }
    }
}

// Example for query "hill": "Hills" gives 0, "big_hill" gives 1, and "hot_island_walls" gives 2,
// with h, i, l, l found in that order. An empty query gives 0 for every name, since searching for
// an empty range returns the start.
std::optional<int> WorkspaceSymbols::Rank(std::string_view query, std::string_view name)
{
    const auto same = [](char a, char b) { return Folded(a) == Folded(b); };
    if (std::search(name.begin(), name.end(), query.begin(), query.end(), same) == name.begin()) {
        return 0;
    }
    if (std::search(name.begin(), name.end(), query.begin(), query.end(), same) != name.end()) {
        return 1;
    }
    // This is a greedy subsequence match: each query character takes its earliest match. That
    // finds a match whenever one exists.
    std::size_t next = 0;
    for (const char c : name) {
        if (next < query.size() && same(c, query[next])) {
            ++next;
        }
    }
    return next == query.size() ? std::optional<int>(2) : std::nullopt;
}

std::vector<WorkspaceSymbols::Symbol> WorkspaceSymbols::Collect(const rms::Analysis &analysis)
{
    // Walks the outline depth first with an explicit stack instead of recursion. Each visit
    // carries the container name for the item, and the item passes a container on to its children.
    const rms::SyntaxTree &tree = analysis.tree;
    const auto names = StructureFeatures::DefinedNames(tree);
    struct Visit {
        const rms::OutlineItem *item;
        std::string container;
    };
    const std::vector<rms::OutlineItem> outline = rms::Outline::Build(analysis.text, tree);
    std::vector<Visit> stack;
    // Items are pushed in reverse so that they pop in script order; the children are pushed the
    // same way below.
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) {
        stack.push_back({&*it, std::string()});
    }
    std::vector<Symbol> symbols;
    while (!stack.empty()) {
        const Visit visit = std::move(stack.back());
        stack.pop_back();
        const rms::OutlineItem &item = *visit.item;
        std::uint32_t begin = item.selectionBegin;
        std::uint32_t end = item.selectionEnd;
        std::string name = item.label;
        // For a definition, the outline selects the directive's word. DefinedNames maps that
        // word's offset to the name token, so the symbol takes the name's text and range. Without
        // an entry, the label and the directive's range stay.
        if (const auto defined = names.find(item.selectionBegin);
            item.kind == rms::OutlineKind::Definition && defined != names.end()) {
            const rms::Token &token = tree.lex.tokens[defined->second];
            begin = token.begin;
            end = token.end;
            name = token.Text(analysis.text);
        }
        // Sections and commands become the container of everything below them. Definitions and
        // unlisted items pass their own container down unchanged.
        const std::string inside = Listed(item.kind) && item.kind != rms::OutlineKind::Definition
                                       ? Protocol::Text(item.label)
                                       : visit.container;
        if (Listed(item.kind)) {
            const rms::LineColumn first = tree.lex.lines.Position(begin);
            const rms::LineColumn last = tree.lex.lines.Position(end);
            symbols.push_back({Protocol::Text(name), visit.container, StructureFeatures::SymbolKind(item.kind),
                               first.line, first.column, last.line, last.column});
        }
        for (auto it = item.children.rbegin(); it != item.children.rend(); ++it) {
            stack.push_back({&*it, inside});
        }
    }
    return symbols;
}

void WorkspaceSymbols::Refresh(const std::string &path)
{
    // The lookup creates the entry if it is missing. If stat fails, the entry is emptied and no
    // symbols are listed for the path.
    FileSymbols &cached = m_fileSymbols[path];
    struct stat now { };
    if (::stat(path.c_str(), &now) != 0) {
        cached = FileSymbols();
        return;
    }
    if (SameFile(cached.seen, now)) {
        return;
    }
    // The entry is cleared before reading. When the read fails, seen stays zeroed rather than set
    // to now, so the unchanged check doesn't accept the failed read.
    cached = FileSymbols();
    const ReadScript read = ScriptFileReader::Read(path);
    if (read.bytes) {
        // Only the text and the tree are filled, which is all that Collect reads.
        rms::Analysis analysis;
        analysis.text = std::move(*read.bytes);
        analysis.tree = rms::Parser::Parse(analysis.text);
        cached.symbols = Collect(analysis);
        cached.seen = now;
    }
}

json WorkspaceSymbols::Answer(const std::string &query, const std::vector<OpenSource> &open,
                              const std::vector<std::string> &folders)
{
    struct Found {
        int rank;
        const Symbol *symbol;
        const std::string *uri;
    };
    std::vector<Found> found;
    const auto add = [&](const std::vector<Symbol> &symbols, const std::string &uri) {
        for (const Symbol &symbol : symbols) {
            if (const std::optional<int> rank = Rank(query, symbol.name)) {
                found.push_back({*rank, &symbol, &uri});
            }
        }
    };

    std::map<std::string, std::pair<std::uint64_t, std::vector<Symbol>>> openSymbols;
    std::set<std::string> openPaths;
    for (const OpenSource &source : open) {
        auto &[generation, symbols] = openSymbols[source.uri];
        // An open script's symbols are reused only while its generation is unchanged; otherwise
        // they are collected again from the snapshot.
        if (const auto known = m_openSymbols.find(source.uri);
            known != m_openSymbols.end() && known->second.first == source.generation) {
            symbols = std::move(known->second.second);
        } else {
            symbols = Collect(source.snapshot->Get());
        }
        generation = source.generation;
        openPaths.insert(source.path);
    }
    // The rebuilt map replaces the old one, dropping scripts that are no longer open.
    m_openSymbols = std::move(openSymbols);
    // Found entries point into m_openSymbols and into the uri strings of open, so they are added
    // only once the map is final and stays unchanged until the result is built.
    for (const OpenSource &source : open) {
        add(m_openSymbols[source.uri].second, source.uri);
    }

    // URIs of files on disk live until the answer is made.
    std::vector<std::string> paths = ScriptFinder::Find(folders);
    // Open files are answered from their snapshots, so their copies on disk are left out. This
    // avoids listing them twice or with stale text.
    std::erase_if(paths, [&openPaths](const std::string &path) { return openPaths.contains(path); });
    std::vector<std::string> uris;
    uris.reserve(paths.size());
    std::map<std::string, FileSymbols> kept;
    for (const std::string &path : paths) {
        uris.push_back(FileUri::FromPath(path));
        Refresh(path);
        // Only files found this time move into kept, which then replaces the cache.
        kept[path] = std::move(m_fileSymbols[path]);
    }
    m_fileSymbols = std::move(kept);
    // Symbols are added after m_fileSymbols holds its final contents, so the pointers stored in
    // found refer to it.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        add(m_fileSymbols[paths[i]].symbols, uris[i]);
    }

    // The stable sort keeps equal ranks in collection order: open scripts first, then files in
    // ScriptFinder's order. The cap applies after sorting, so the best ranks are kept.
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.rank < b.rank; });
    json result = json::array();
    for (std::size_t i = 0; i < found.size() && i < kMaxResults; ++i) {
        const Symbol &symbol = *found[i].symbol;
        const json start = {{"line", symbol.firstLine}, {"character", symbol.firstColumn}};
        const json end = {{"line", symbol.lastLine}, {"character", symbol.lastColumn}};
        json entry = {{"name", symbol.name},
                      {"kind", symbol.kind},
                      {"location", {{"uri", *found[i].uri}, {"range", {{"start", start}, {"end", end}}}}}};
        // containerName is left out for items at the top level.
        if (!symbol.container.empty()) {
            entry["containerName"] = symbol.container;
        }
        result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace lsp
