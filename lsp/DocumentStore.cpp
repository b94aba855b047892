/*
 * Owns the open scripts by URI and caches two results for each: a checked analysis and a snapshot.
 * Each is tagged with the generation it came from, so a change of script.generation makes them
 * stale without clearing them. Get and Open record use for Trim's recency order. Checked analyses
 * synchronously when stale. Accept installs a worker's result only while its generation is still
 * current.
 */
#include "lsp/DocumentStore.h"

#include "lsp/RpcError.h"

#include <algorithm>
#include <vector>

namespace lsp {

OpenScript *DocumentStore::Find(const std::string &uri)
{
    const auto it = m_scripts.find(uri);
    return it == m_scripts.end() ? nullptr : &it->second;
}

OpenScript &DocumentStore::Get(const std::string &uri)
{
    OpenScript *script = Find(uri);
    if (!script) {
        // Inside a handler, this becomes an InvalidParams response through Dispatcher::Answer.
        throw RpcError(ErrorCode::InvalidParams, "Document is not open: " + uri);
    }
    Use(*script);
    return *script;
}

OpenScript &DocumentStore::Open(const std::string &uri, std::string text, std::int64_t version)
{
    // emplace would keep an existing entry, so the old one is erased first and reopening starts
    // from a fresh OpenScript.
    m_scripts.erase(uri);
    OpenScript &script = m_scripts.emplace(uri, OpenScript(TextDocument(std::move(text), version))).first->second;
    Touch(script);
    Use(script);
    return script;
}

void DocumentStore::Close(const std::string &uri)
{
    m_scripts.erase(uri);
}

void DocumentStore::Trim()
{
    std::vector<OpenScript *> analysed;
    for (auto &[uri, script] : m_scripts) {
        if (script.checked || script.snapshot) {
            analysed.push_back(&script);
        }
    }
    // The most recently used scripts come first.
    std::sort(analysed.begin(), analysed.end(),
              [](const OpenScript *a, const OpenScript *b) { return a->lastUsed > b->lastUsed; });
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < analysed.size(); ++i) {
        bytes += analysed[i]->document.Text().size();
        // The most recent script is always kept, even alone over the limit. Because bytes only
        // grows, every script after the first one past the limit is trimmed too. With a 1000-byte
        // limit and texts of 600, 500 and 100 bytes, the last two lose their results.
        if (i > 0 && bytes > kAnalysedTextBytes) {
            analysed[i]->checked.reset();
            analysed[i]->snapshot.reset();
        }
    }
}

std::shared_ptr<Snapshot> DocumentStore::Current(OpenScript &script)
{
    // The same snapshot is handed out until the generation changes.
    if (script.snapshot && script.snapshotGeneration == script.generation) {
        return script.snapshot;
    }
    // A current checked analysis is shared rather than built again; otherwise the snapshot is made
    // from the text.
    script.snapshot = script.checked && script.checkedGeneration == script.generation
                          ? std::make_shared<Snapshot>(script.checked)
                          : std::make_shared<Snapshot>(script.document.Text());
    script.snapshotGeneration = script.generation;
    return script.snapshot;
}

const rms::Analysis &DocumentStore::Parsed(OpenScript &script)
{
    return Current(script)->Get();
}

const rms::Analysis &DocumentStore::Checked(OpenScript &script, rms::Edition edition)
{
    // This runs on the calling thread and may repeat work the background worker is also doing.
    if (!script.checked || script.checkedGeneration != script.generation) {
        rms::CheckOptions options;
        options.edition = edition;
        script.checked = std::make_shared<const rms::Analysis>(
            rms::Analysis::Run(script.document.Text(), options));
        script.checkedGeneration = script.generation;
    }
    return *script.checked;
}

bool DocumentStore::Accept(OpenScript &script, std::uint64_t generation,
                           std::shared_ptr<const rms::Analysis> analysis)
{
    // A result for older text is refused, and false tells the caller not to publish it.
    if (generation != script.generation) {
        return false;
    }
    script.checked = std::move(analysis);
    script.checkedGeneration = generation;
    // Requests from now on read the analysis; a parse of the same text
    // lives on only as long as a request still holds it.
    script.snapshot.reset();
    return true;
}

}  // namespace lsp
