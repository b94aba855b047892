/*
 * Turns analysis diagnostics into protocol JSON, filtered and ranked by the severities setting,
 * and builds code actions from their fixes. Publish sends the analysis already stored in
 * script.checked, which must be set. CodeActions goes through Checked instead, so it always works
 * on the current text. Quick fixes are offered one per fix of each diagnostic touching the range,
 * plus one per code for all of that code's single-fix diagnostics in the file. source.fixAll
 * gathers every single-fix diagnostic. FixesEdit merges chosen fixes into one workspace edit and
 * drops any that overlap.
 */
#include "lsp/DiagnosticFeatures.h"

#include "lsp/Protocol.h"

#include <algorithm>
#include <map>

namespace lsp {

using nlohmann::json;

namespace {

    int SeverityNumber(rms::Severity severity)
    {
        // These are protocol numbers: 1 error, 2 warning, 3 information. The return after the
        // switch covers values outside the enumerators.
        switch (severity) {
        case rms::Severity::Error:
            return 1;
        case rms::Severity::Warning:
            return 2;
        case rms::Severity::Note:
            return 3;
        }
        return 1;
    }

    bool Touches(const rms::Diagnostic &diagnostic, std::uint32_t begin, std::uint32_t end)
    {
        // Both ends are inclusive, so a cursor (begin equal to end) at 15 touches a diagnostic
        // spanning 10 to 15.
        return diagnostic.end >= begin && diagnostic.begin <= end;
    }

    // A fix that can be made without asking: the diagnostic offers exactly one.
    const rms::Fix *OnlyFix(const rms::Diagnostic &diagnostic)
    {
        return diagnostic.fixes.size() == 1 ? &diagnostic.fixes.front() : nullptr;
    }

}  // namespace

DiagnosticFeatures::DiagnosticFeatures(DocumentStore &store, const Settings &settings,
                                       MessageWriter &writer)
    : m_store(store)
    , m_settings(settings)
    , m_writer(writer)
{
}

void DiagnosticFeatures::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/codeAction", [this](const json &params) { return CodeActions(params); });
}

std::optional<int> DiagnosticFeatures::SeverityOf(const rms::Diagnostic &diagnostic) const
{
    // An entry for the diagnostic's code in the severities setting wins over the analysis's own
    // severity.
    const auto chosen = m_settings.severities.find(diagnostic.code);
    if (chosen == m_settings.severities.end()) {
        return SeverityNumber(diagnostic.severity);
    }
    return chosen->second;
}

json DiagnosticFeatures::ToJson(const std::string &uri, const TextDocument &document,
                                const rms::Diagnostic &diagnostic) const
{
    json related = json::array();
    for (const rms::RelatedLocation &location : diagnostic.related) {
        related.push_back({{"location", Protocol::Location(uri, document, location.begin, location.end)},
                           {"message", Protocol::Text(location.message)}});
    }
    json result = {{"range", Protocol::Range(document, diagnostic.begin, diagnostic.end)},
                   {"severity", SeverityOf(diagnostic).value_or(0)},
                   {"code", std::string(diagnostic.code)},
                   {"source", "mapsmith"},
                   {"message", Protocol::Text(diagnostic.message)}};
    if (!related.empty()) {
        result["relatedInformation"] = std::move(related);
    }
    return result;
}

void DiagnosticFeatures::Publish(const std::string &uri, OpenScript &script)
{
    const rms::Analysis &analysis = *script.checked;
    json diagnostics = json::array();
    for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
        // Diagnostics whose code is turned off are left out of the list entirely.
        if (SeverityOf(diagnostic)) {
            diagnostics.push_back(ToJson(uri, script.document, diagnostic));
        }
    }
    // The document version lets the client tie these diagnostics to the text they were computed
    // for.
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params",
                     {{"uri", uri}, {"version", script.document.Version()}, {"diagnostics", std::move(diagnostics)}}}});
}

void DiagnosticFeatures::Clear(const std::string &uri)
{
    // An empty list without a version replaces whatever the client showed for this URI.
    m_writer.Write({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
}

json DiagnosticFeatures::CodeActions(const json &params)
{
    const std::string uri = Protocol::Uri(params);
    OpenScript &script = m_store.Get(uri);
    bool quickFix = true;
    bool fixAll = false;
    // Without context.only, quick fixes are offered and the file-wide source action is not. With
    // it, only the listed kinds count, and an empty kind counts as quickfix.
    if (params.contains("context") && params["context"].contains("only")) {
        quickFix = false;
        for (const json &kind : params["context"]["only"]) {
            quickFix = quickFix || kind == "quickfix" || kind == "";
            fixAll = fixAll || kind == "source" || kind == "source.fixAll";
        }
    }
    const TextDocument &document = script.document;
    // The range becomes byte offsets so it compares directly with diagnostic offsets.
    const std::uint32_t begin = document.OffsetOf(Protocol::ToPosition(params.at("range").at("start")));
    const std::uint32_t end = document.OffsetOf(Protocol::ToPosition(params.at("range").at("end")));
    // This re-analyses when the stored result is stale, so the actions match the text the client
    // sees.
    const rms::Analysis &analysis = DocumentStore::Checked(script, m_settings.edition);
    json actions = json::array();
    if (quickFix) {
        // Each fix of a diagnostic in the range, and for a kind of diagnostic
        // there that has more than one in the file, all of them at once.
        std::map<std::string_view, std::vector<const rms::Diagnostic *>> kinds;
        for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
            if (!SeverityOf(diagnostic) || !Touches(diagnostic, begin, end)) {
                continue;
            }
            for (const rms::Fix &fix : diagnostic.fixes) {
                // A fix is marked preferred only when its diagnostic has no alternative.
                actions.push_back({{"title", Protocol::Text(fix.title)},
                                   {"kind", "quickfix"},
                                   {"diagnostics", json::array({ToJson(uri, document, diagnostic)})},
                                   {"isPreferred", diagnostic.fixes.size() == 1},
                                   {"edit", FixesEdit(uri, document, {&fix})}});
            }
            if (OnlyFix(diagnostic)) {
                // emplace ignores a code that is already present, so each code is gathered once.
                // The string_view keys point into the analysis, which outlives this call.
                kinds.emplace(diagnostic.code, std::vector<const rms::Diagnostic *>());
            }
        }
        // The second pass searches the whole file, not just the range. Three single-fix
        // diagnostics of one code, one of them in range, give "Fix all '<code>' in the file (3)".
        for (auto &[code, fixed] : kinds) {
            for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
                if (diagnostic.code == code && OnlyFix(diagnostic)) {
                    fixed.push_back(&diagnostic);
                }
            }
            // With just one diagnostic, this would repeat that diagnostic's own action.
            if (fixed.size() > 1) {
                actions.push_back(FixAll("Fix all '" + std::string(code) + "' in the file", "quickfix", uri, document, fixed));
            }
        }
    }
    if (fixAll) {
        std::vector<const rms::Diagnostic *> fixed;
        for (const rms::Diagnostic &diagnostic : analysis.diagnostics) {
            // Every code not turned off is included, whether or not it is in the range.
            if (SeverityOf(diagnostic) && OnlyFix(diagnostic)) {
                fixed.push_back(&diagnostic);
            }
        }
        if (!fixed.empty()) {
            actions.push_back(FixAll("Fix all in the file", "source.fixAll", uri, document, fixed));
        }
    }
    return actions;
}

json DiagnosticFeatures::FixAll(const std::string &title, const std::string &kind, const std::string &uri,
                                const TextDocument &document, const std::vector<const rms::Diagnostic *> &fixed) const
{
    json diagnostics = json::array();
    std::vector<const rms::Fix *> fixes;
    for (const rms::Diagnostic *diagnostic : fixed) {
        diagnostics.push_back(ToJson(uri, document, *diagnostic));
        // This is never null, since callers pass only diagnostics that passed OnlyFix.
        fixes.push_back(OnlyFix(*diagnostic));
    }
    // The count is the fixes gathered. FixesEdit may apply fewer when some overlap.
    return {{"title", title + " (" + std::to_string(fixes.size()) + ")"},
            {"kind", kind},
            {"diagnostics", std::move(diagnostics)},
            {"edit", FixesEdit(uri, document, std::move(fixes))}};
}

json DiagnosticFeatures::FixesEdit(const std::string &uri, const TextDocument &document,
                                   std::vector<const rms::Fix *> fixes)
{
    // Edits of one change may not overlap: of two that would, the first wins.
    std::sort(fixes.begin(), fixes.end(), [](const rms::Fix *a, const rms::Fix *b) { return a->begin < b->begin; });
    json edits = json::array();
    std::uint32_t done = 0;
    for (const rms::Fix *fix : fixes) {
        // done is the first offset not claimed by an accepted edit, and a fix starting before it
        // is skipped.
        if (!edits.empty() && fix->begin < done) {
            continue;
        }
        edits.push_back({{"range", Protocol::Range(document, fix->begin, fix->end)},
                         {"newText", Protocol::Text(fix->replacement)}});
        // An insertion (begin equal to end) still claims its offset. Two insertions at 20 set done
        // to 21, so the second is skipped. A fix ending at 30 and one beginning at 30 are both
        // kept.
        done = std::max(fix->end, fix->begin + 1);
    }
    return {{"changes", {{uri, std::move(edits)}}}};
}

}  // namespace lsp
