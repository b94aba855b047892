/*
 * For each directive whose first argument is expected to be a file, tries the include folders in
 * setting order. It links the name token to the first folder that holds a regular file of that
 * name. Relative folders are resolved against the folder of the script's own path. Only the parsed
 * analysis is needed, and each candidate is checked on disk with stat.
 */
#include "lsp/DocumentLinks.h"

#include "lsp/FileUri.h"
#include "lsp/Protocol.h"

#include <sys/stat.h>

namespace lsp {

using nlohmann::json;

namespace {

    bool IsRegularFile(const std::string &path)
    {
        struct stat info { };
        // stat follows symbolic links. A missing path or a directory gives false.
        return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    // The folder of a file URI's path, for include folders given relative.
    std::string FolderOf(const std::string &uri)
    {
        const std::string path = FileUri::ToPath(uri).value_or("");
        // "/maps/a.rms" gives "/maps/". With no slash, or a URI that is not a file path, rfind's
        // npos plus one is 0, so the result is empty and relative folders are used as given.
        return path.substr(0, path.rfind('/') + 1);
    }

}  // namespace

DocumentLinks::DocumentLinks(DocumentStore &store, const Settings &settings)
    : m_store(store)
    , m_settings(settings)
{
}

void DocumentLinks::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/documentLink", [this](const json &p) { return Links(p); });
}

json DocumentLinks::Links(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    json links = json::array();
    // Without folders, nothing can be linked, so the script is not even parsed.
    if (m_settings.includePaths.empty()) {
        return links;
    }
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const rms::SyntaxTree &tree = analysis.tree;
    for (const rms::Node &node : tree.nodes) {
        const std::span<const rms::Argument> args = tree.Args(node);
        // Only the first argument is looked at, and only when the grammar expects a file there.
        if (node.kind != rms::NodeKind::Directive || args.empty() || args[0].expected != rms::ArgKind::File) {
            continue;
        }
        const rms::Token &name = tree.lex.tokens[args[0].firstToken];
        // File names on disk are UTF-8; the script's bytes are of its code page.
        const std::string file = Protocol::Text(name.Text(analysis.text));
        for (const std::string &folder : m_settings.includePaths) {
            // For folder "lib", script "/maps/a.rms" and name "x.inc", the path tried is
            // "/maps/lib/x.inc".
            const std::string base = folder.starts_with('/') ? folder : FolderOf(uri) + folder;
            const std::string path = base + (base.ends_with('/') ? "" : "/") + file;
            if (IsRegularFile(path)) {
                links.push_back({{"range", Protocol::Range(script.document, name.begin, name.end)},
                                 {"target", FileUri::FromPath(path)}});
                // The first folder holding the file wins, and later folders are not tried.
                break;
            }
        }
    }
    return links;
}

}  // namespace lsp
