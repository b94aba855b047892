#include "lsp/DocumentStore.h"

#include "lsp/RpcError.h"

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
        throw RpcError(ErrorCode::InvalidParams, "Document is not open: " + uri);
    }
    return *script;
}

OpenScript &DocumentStore::Open(const std::string &uri, std::string text, std::int64_t version)
{
    m_scripts.erase(uri);
    OpenScript &script = m_scripts.emplace(uri, OpenScript(TextDocument(std::move(text), version))).first->second;
    Touch(script);
    return script;
}

void DocumentStore::Close(const std::string &uri)
{
    m_scripts.erase(uri);
}

const rms::Analysis &DocumentStore::Parsed(OpenScript &script)
{
    if (script.checked && script.checkedGeneration == script.generation) {
        return *script.checked;
    }
    if (!script.parsed || script.parsedGeneration != script.generation) {
        auto parsed = std::make_shared<rms::Analysis>();
        parsed->text = script.document.Text();
        parsed->tree = rms::Parser::Parse(parsed->text);
        script.parsed = std::move(parsed);
        script.parsedGeneration = script.generation;
    }
    return *script.parsed;
}

const rms::Analysis &DocumentStore::Checked(OpenScript &script, rms::Edition edition)
{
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
    if (generation != script.generation) {
        return false;
    }
    script.checked = std::move(analysis);
    script.checkedGeneration = generation;
    script.parsed.reset();
    return true;
}

}  // namespace lsp
