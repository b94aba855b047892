/*
 * Answers completion, completion resolve, hover and signature help from the parse of the current
 * text, which DocumentStore::Parsed gives even while the full analysis lags. Client positions
 * become byte offsets of the document, and names cross between the script's code page and the
 * client's UTF-8 through Protocol and CodePage1252. Each completion item carries its URI in data,
 * so Resolve can find the script again and add documentation only when the client asks. Commands
 * that open a block can be offered as snippets when the settings allow. Hover and signature help
 * look names up through rms::NameHelp and answer null when it has nothing.
 */
#include "lsp/EditingFeatures.h"

#include "language/Completion.h"
#include "language/NameHelp.h"
#include "language/NameIndex.h"
#include "lsp/CodePage1252.h"
#include "lsp/Protocol.h"
#include "lsp/WordAt.h"

#include <optional>
#include <string_view>

namespace lsp {

using nlohmann::json;

namespace {

    // CompletionItemKind numbers of the protocol.
    int ItemKind(rms::CompletionKind kind)
    {
        // Constant and OwnConst both map to 21; a value matching no case falls through to 1.
        switch (kind) {
        case rms::CompletionKind::Section:
            return 9;  // Module
        case rms::CompletionKind::Command:
            return 3;  // Function
        case rms::CompletionKind::Attribute:
            return 10;  // Property
        case rms::CompletionKind::Constant:
            return 21;  // Constant
        case rms::CompletionKind::Label:
            return 20;  // EnumMember
        case rms::CompletionKind::Keyword:
            return 14;  // Keyword
        case rms::CompletionKind::OwnConst:
            return 21;  // Constant
        case rms::CompletionKind::OwnDefine:
            return 6;  // Variable
        }
        return 1;
    }

    // The line end the script uses; CR LF, as the editor types, when it has none.
    std::string_view LineEnd(std::string_view text)
    {
        // The first line break decides: in "a\r\nb\nc" it is CR LF, and a lone "\r" or "\n" found
        // first gives that single byte.
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            return "\r\n";
        }
        return text.substr(end, text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }

    // A command with a block as a snippet: its required arguments as
    // placeholders, then the braces with the cursor between them.
    std::optional<std::string> BlockSnippet(const std::string &label, std::string_view lineEnd)
    {
        // Only a command the index knows and marks as taking a block becomes a snippet; anything
        // else stays a plain label.
        const rms::NameEntry *entry = rms::NameIndex::Instance().Find(label);
        if (!entry || !entry->command || !entry->command->block) {
            return std::nullopt;
        }
        std::string snippet = label;
        int placeholder = 1;
        std::string_view args = entry->command->argsText;
        // argsText is split on single spaces; a bracketed argument is left out, as are empty
        // pieces from doubled spaces. For label "foo" with args "x [y] z" this gives "foo ${1:x}
        // ${2:z} {", a line end, a tab and $0, a line end, then "}".
        while (!args.empty()) {
            const std::size_t space = args.find(' ');
            const std::string_view arg = args.substr(0, space);
            args = space == std::string_view::npos ? std::string_view() : args.substr(space + 1);
            if (!arg.empty() && arg.front() != '[') {
                snippet += " ${" + std::to_string(placeholder++) + ":" + std::string(arg) + "}";
            }
        }
        // The braces use the script's own line end, and $0 leaves the final cursor on the indented
        // line between them.
        return snippet + " {" + std::string(lineEnd) + "\t$0" + std::string(lineEnd) + "}";
    }

}  // namespace

EditingFeatures::EditingFeatures(DocumentStore &store, const Settings &settings)
    : m_store(store)
    , m_settings(settings)
{
}

void EditingFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/completion", [this](const json &p) { return Complete(p); });
    dispatcher.OnRequest("completionItem/resolve", [this](const json &p) { return Resolve(p); });
    dispatcher.OnRequest("textDocument/hover", [this](const json &p) { return Hover(p); });
    dispatcher.OnRequest("textDocument/signatureHelp", [this](const json &p) { return Signature(p); });
}

json EditingFeatures::Complete(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const rms::CompletionResult result =
        rms::Completion::At(analysis.text, analysis.tree, offset, m_settings.edition);
    // All items share one range, from where the word began to the cursor: with replaceBegin 17 and
    // the cursor at 20, bytes 17 to 20 are replaced.
    const json range = Protocol::Range(script.document, result.replaceBegin, offset);
    json items = json::array();
    for (const rms::CompletionItem &item : result.items) {
        // The label goes out through Protocol::Text, and Resolve turns it back into code-page
        // bytes with FromUtf8 before looking it up.
        const std::string label = Protocol::Text(item.label);
        json entry = {{"label", label},
                      {"kind", ItemKind(item.kind)},
                      {"detail", Protocol::Text(item.detail)},
                      {"textEdit", {{"range", range}, {"newText", label}}},
                      {"data", {{"uri", uri}}}};
        // The snippet is built from the code-page label and converted for the client only after it
        // is complete.
        if (m_settings.snippets && item.kind == rms::CompletionKind::Command) {
            if (const auto snippet = BlockSnippet(item.label, LineEnd(analysis.text))) {
                entry["textEdit"]["newText"] = Protocol::Text(*snippet);
                // Format 2 makes the client expand the placeholders; plain items leave the field
                // out, so their text is inserted literally.
                entry["insertTextFormat"] = 2;  // Snippet
            }
        }
        items.push_back(std::move(entry));
    }
    return {{"isIncomplete", false}, {"items", std::move(items)}};
}

json EditingFeatures::Resolve(const json &item)
{
    json resolved = item;
    const std::string label = item.at("label").get<std::string>();
    const rms::Analysis *analysis = nullptr;
    // An item without an object data holding a uri, or whose script is no longer open, is looked
    // up against an empty analysis rather than failing.
    if (item.contains("data") && item["data"].is_object() && item["data"].contains("uri")) {
        if (OpenScript *script = m_store.Find(item["data"]["uri"].get<std::string>())) {
            analysis = &DocumentStore::Parsed(*script);
        }
    }
    const rms::Analysis empty;
    const rms::Analysis &source = analysis ? *analysis : empty;
    // The label came as UTF-8; names in the tree are bytes of the code page.
    const auto help = rms::NameHelp::ForWord(source.text, source.tree, CodePage1252::FromUtf8(label));
    // Without help the item goes back exactly as it came.
    if (help) {
        resolved["documentation"] = Protocol::Markdown(*help);
    }
    return resolved;
}

json EditingFeatures::Hover(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const rms::Token *token = WordAt::LiveToken(analysis.tree, offset);
    // No token at the offset answers null, which the protocol reads as no hover.
    if (!token) {
        return nullptr;
    }
    const auto help = rms::NameHelp::ForWord(analysis.text, analysis.tree, token->Text(analysis.text));
    if (!help) {
        return nullptr;
    }
    // The range is the whole token's, so the client marks the entire word.
    return {{"contents", Protocol::Markdown(*help)},
            {"range", Protocol::Range(script.document, token->begin, token->end)}};
}

json EditingFeatures::Signature(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(params.at("position")));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const auto help = rms::NameHelp::SignatureAt(analysis.text, analysis.tree, offset);
    if (!help) {
        return nullptr;
    }
    // Parameters as ranges of the label: "int int" would be ambiguous as text.
    const std::string label = Protocol::Text(help->help.signature);
    json parameters = json::array();
    // The search starts at the first space, so a parameter that also occurs in the command name is
    // not matched there. Each later search starts after the previous match: for "foo int int" the
    // ranges are 4 to 7 and 8 to 11. A label with no space starts at its end and finds nothing.
    std::size_t at = label.find(' ');
    for (const std::string &parameter : help->parameters) {
        const std::size_t found = label.find(parameter, at == std::string::npos ? label.size() : at);
        if (found == std::string::npos) {
            // Stopping at the first parameter not found keeps the ranges that were found in order.
            break;
        }
        parameters.push_back({{"label", {found, found + parameter.size()}}});
        at = found + parameter.size();
    }
    json signature = {{"label", label}, {"parameters", std::move(parameters)}};
    if (!help->help.summary.empty()) {
        signature["documentation"] = Protocol::Text(help->help.summary);
    }
    return {{"signatures", json::array({std::move(signature)})},
            {"activeSignature", 0},
            {"activeParameter", help->activeParameter}};
}

}  // namespace lsp
