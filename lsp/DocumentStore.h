#pragma once

#include "language/Checker.h"
#include "lsp/Snapshot.h"
#include "lsp/TextDocument.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace lsp {

// An open script with what is known of it.
struct OpenScript {
    explicit OpenScript(TextDocument text)
        : document(std::move(text))
    {
    }

    TextDocument document;
    // Counts changes of the text and of the target edition, so that an
    // analysis of anything older is recognised and dropped.
    std::uint64_t generation = 0;
    // The newest full analysis (diagnostics included) and its generation.
    std::shared_ptr<const rms::Analysis> checked;
    std::uint64_t checkedGeneration = 0;
    // The current text for requests, made when one first asks for it.
    std::shared_ptr<Snapshot> snapshot;
    std::uint64_t snapshotGeneration = 0;
    // When a request or a change last touched the script.
    std::uint64_t lastUsed = 0;
};

// The scripts the client has open, by URI, and their analyses. Requests
// always see the current text: when the analysis lags behind, a request
// parses the text itself. Analyses take several times the bytes of their
// text, so only the scripts used most recently keep theirs; the others
// keep their text and are parsed again when asked about.
class DocumentStore {
public:
    // The text of the scripts that keep their analyses, at most (the script
    // used last always keeps its own).
    static constexpr std::size_t kAnalysedTextBytes = std::size_t{64} << 20;

    OpenScript *Find(const std::string &uri);
    // Throws an RpcError for a URI that is not open; counts as a use.
    OpenScript &Get(const std::string &uri);
    OpenScript &Open(const std::string &uri, std::string text, std::int64_t version);
    void Close(const std::string &uri);
    // Marks a change of the script's text or of the target edition.
    void Touch(OpenScript &script) { script.generation = ++m_generations; }
    void Use(OpenScript &script) { script.lastUsed = ++m_uses; }
    std::map<std::string, OpenScript> &All() { return m_scripts; }
    // Drops the analyses of the scripts used longest ago, down to the limit.
    void Trim();

    // The current text and its parse, to be read on any thread.
    static std::shared_ptr<Snapshot> Current(OpenScript &script);
    // The parsed current text (its diagnostics may be empty).
    static const rms::Analysis &Parsed(OpenScript &script);
    // The fully analysed current text.
    static const rms::Analysis &Checked(OpenScript &script, rms::Edition edition);
    // Keeps an analysis the worker finished, when it is of the current text.
    static bool Accept(OpenScript &script, std::uint64_t generation,
                       std::shared_ptr<const rms::Analysis> analysis);

private:
    std::map<std::string, OpenScript> m_scripts;
    std::uint64_t m_generations = 0;
    std::uint64_t m_uses = 0;
};

}  // namespace lsp
