/*
 * Holds one script text and parses it once, however many threads call Get; built from an analysis,
 * it returns that one without parsing.
 */
#include "lsp/Snapshot.h"

namespace lsp {

Snapshot::Snapshot(std::string text)
    : m_text(std::move(text))
{
}

Snapshot::Snapshot(std::shared_ptr<const rms::Analysis> analysis)
    : m_analysis(std::move(analysis))
{
}

const rms::Analysis &Snapshot::Get()
{
    std::call_once(m_once, [this] {
        if (m_analysis) {
            return;
        }
        auto parsed = std::make_shared<rms::Analysis>();
        parsed->text = std::move(m_text);
        parsed->tree = rms::Parser::Parse(parsed->text);
        m_analysis = std::move(parsed);
    });
    return *m_analysis;
}

}  // namespace lsp
