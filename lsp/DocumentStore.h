#pragma once

#include "language/Checker.h"
#include "lsp/TextDocument.h"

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
    // A parse of the current text made for a request before its analysis came.
    std::shared_ptr<const rms::Analysis> parsed;
    std::uint64_t parsedGeneration = 0;
};

// The scripts the client has open, by URI, and their analyses. Requests
// always see the current text: when the analysis lags behind, a request
// parses the text itself.
class DocumentStore {
public:
    OpenScript *Find(const std::string &uri);
    // Throws an RpcError for a URI that is not open.
    OpenScript &Get(const std::string &uri);
    OpenScript &Open(const std::string &uri, std::string text, std::int64_t version);
    void Close(const std::string &uri);
    // Marks a change of the script's text or of the target edition.
    void Touch(OpenScript &script) { script.generation = ++m_generations; }
    std::map<std::string, OpenScript> &All() { return m_scripts; }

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
};

}  // namespace lsp
