/*
 * Serves whole-script and range formatting by running rms::Formatter on the parse of the current
 * text and returning at most one edit. The indent style and width come from each request's
 * options, while m_breaks comes from the client's settings through Configure and stays until
 * Configure changes it. A range request is first widened to whole lines by LinesOf. A formatter
 * refusal becomes an RpcError carrying its reason.
 */
#include "lsp/FormattingFeatures.h"

#include "language/TextChange.h"
#include "lsp/Protocol.h"

#include <algorithm>

namespace lsp {

using nlohmann::json;

namespace {

    // The protocol's FormattingOptions: tabSize and insertSpaces.
    rms::FormatOptions OptionsFrom(const json &params, rms::StatementBreaks breaks)
    {
        rms::FormatOptions options;
        options.breaks = breaks;
        // A missing "options" becomes an empty object; a wrong type here or in either field is
        // ignored, keeping the FormatOptions defaults.
        const json formatting = params.value("options", json::object());
        if (!formatting.is_object())
            return options;
        if (formatting.contains("insertSpaces") && formatting["insertSpaces"].is_boolean())
            options.style = formatting["insertSpaces"].get<bool>() ? rms::IndentStyle::Spaces : rms::IndentStyle::Tabs;
        // A negative or fractional tabSize is not unsigned and is ignored; a width above
        // kMaxIndentWidth is cut down to it.
        if (formatting.contains("tabSize") && formatting["tabSize"].is_number_unsigned())
            options.indentWidth = static_cast<unsigned>(
                std::min<std::uint64_t>(formatting["tabSize"].get<std::uint64_t>(), rms::FormatOptions::kMaxIndentWidth));
        return options;
    }

    // The lines a range covers, whole: a range that ends at the start of a
    // line (a selection of whole lines) does not take that line.
    rms::LineSpan LinesOf(const json &range)
    {
        const Position start = Protocol::ToPosition(range.at("start"));
        const Position end = Protocol::ToPosition(range.at("end"));
        // The start and end may come reversed, and min and max put them in order.
        const std::uint32_t first = std::min(start.line, end.line);
        std::uint32_t last = std::max(start.line, end.line);
        const Position &later = start.line > end.line ? start : end;
        if (later.character == 0 && last > first)
            --last;
        return {first, last};
    }

}  // namespace

FormattingFeatures::FormattingFeatures(DocumentStore &store)
    : m_store(store)
{
}

void FormattingFeatures::Register(Dispatcher &dispatcher)
{
    // The whole-script request passes a default LineSpan; for a range request, a malformed range
    // throws in LinesOf before Format runs.
    dispatcher.OnRequest("textDocument/formatting", [this](const json &p) { return Format(p, {}); });
    dispatcher.OnRequest("textDocument/rangeFormatting",
                         [this](const json &p) { return Format(p, LinesOf(p.at("range"))); });
}

std::string FormattingFeatures::Configure(const json &options)
{
    if (!options.contains("onePerLine"))
        return {};
    const json &value = options["onePerLine"];
    // A missing key changes nothing and warns of nothing; a non-boolean value keeps m_breaks and
    // names the value kept.
    if (!value.is_boolean())
        return "onePerLine must be true or false; keeping "
               + std::string(m_breaks == rms::StatementBreaks::OnePerLine ? "true" : "false");
    m_breaks = value.get<bool>() ? rms::StatementBreaks::OnePerLine : rms::StatementBreaks::Keep;
    return {};
}

// One edit over the stretch that changes, so that the client keeps its
// marks and caret outside it.
json FormattingFeatures::Format(const json &params, rms::LineSpan lines)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    const rms::FormatResult result =
        rms::Formatter::Format(analysis.text, analysis.tree, OptionsFrom(params, m_breaks), lines);
    if (result.Refused())
        throw RpcError(ErrorCode::RequestFailed, Protocol::Text(result.refusal));
    // An unchanged text gives no TextChange and so an empty edit list.
    const std::optional<rms::TextChange> change = rms::TextChange::Between(analysis.text, result.text);
    if (!change)
        return json::array();
    // The offsets are of the text before formatting, which is the text the client applies the edit
    // to.
    return json::array({{{"range", Protocol::Range(script.document, change->begin, change->end)},
                         {"newText", Protocol::Text(change->replacement)}}});
}

}  // namespace lsp
