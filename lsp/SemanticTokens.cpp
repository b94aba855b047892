/*
 * Turns a parsed script's tokens into the protocol's semantic-token numbers, and keeps the last
 * full result of a few scripts so a later delta can send only what changed. Encode classifies each
 * token, skips Default ones, and writes five numbers per token relative to the token written
 * before it; Full, Delta and Range all use it. Full and Delta store their new numbers under a
 * fresh id through Keep. Delta first Takes the stored numbers for the id the client names, so a
 * useful delta needs an earlier Full or Delta on the same script. One mutex guards the kept
 * results.
 */
#include "lsp/SemanticTokens.h"

#include "language/TokenCategory.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lsp {

using nlohmann::json;

namespace {

    // The token type of each category but Default, in the categories'
    // order; a glued comment mark looks like a comment, flagged with the one
    // modifier as a likely mistake.
    constexpr std::array<std::string_view, 11> kCategoryTypes = {
        "comment",
        "namespace",
        "function",
        "property",
        "enumMember",
        "enum",
        "keyword",
        "macro",
        "number",
        "variable",
        "comment",
    };
    // Ties GluedMark's number to the table's size, so category - 1 reaches every entry and
    // GluedMark takes the last one.
    static_assert(kCategoryTypes.size() == static_cast<std::size_t>(rms::TokenCategory::GluedMark),
                  "one token type for each category but Default");

    // The legend: each type once, in the order of first use.
    const std::vector<std::string_view> &LegendTypes()
    {
        // Built once, on first use; "comment" appears twice in the table, so the legend holds 10
        // types.
        static const std::vector<std::string_view> types = [] {
            std::vector<std::string_view> unique;
            for (const std::string_view type : kCategoryTypes) {
                if (std::find(unique.begin(), unique.end(), type) == unique.end()) {
                    unique.push_back(type);
                }
            }
            return unique;
        }();
        return types;
    }

    // The legend index of each category's type (by category number - 1).
    const std::array<std::uint32_t, kCategoryTypes.size()> &TypeIndexes()
    {
        // Each category's position in the legend, e.g. the glued mark and the first category both
        // find "comment" at index 0.
        static const auto indexes = [] {
            std::array<std::uint32_t, kCategoryTypes.size()> result{};
            const std::vector<std::string_view> &types = LegendTypes();
            for (std::size_t i = 0; i < kCategoryTypes.size(); ++i) {
                result[i] = static_cast<std::uint32_t>(
                    std::find(types.begin(), types.end(), kCategoryTypes[i]) - types.begin());
            }
            return result;
        }();
        return indexes;
    }

}  // namespace

json SemanticTokens::Legend()
{
    json types = json::array();
    for (const std::string_view type : LegendTypes()) {
        types.push_back(type);
    }
    // "deprecated" is modifier bit 0, the bit Encode sets on glued comment marks.
    return {{"tokenTypes", std::move(types)}, {"tokenModifiers", json::array({"deprecated"})}};
}

std::vector<std::uint32_t> SemanticTokens::Encode(const rms::Analysis &analysis, std::uint32_t begin,
                                                  std::uint32_t end)
{
    const rms::SyntaxTree &tree = analysis.tree;
    const rms::OwnNames own = rms::OwnNames::FromTree(analysis.text, tree);
    const rms::LineStarts &lines = tree.lex.lines;
    const std::vector<rms::Token> &tokens = tree.lex.tokens;
    // Starts at the first token beginning at or after `begin`; a token that begins before it and
    // runs across it is left out.
    const auto first = std::lower_bound(tokens.begin(), tokens.end(), begin,
                                        [](const rms::Token &t, std::uint32_t at) { return t.begin < at; });
    std::vector<std::uint32_t> data;
    // The previous token's line and column start at 0, so the first token's numbers are absolute.
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    // One lookup for the first token's line; later lines are found by stepping forward.
    std::uint32_t tokenLine = first == tokens.end() ? 0 : lines.Position(first->begin).line;
    for (auto token = first; token != tokens.end() && token->begin < end; ++token) {
        const rms::TokenCategory category = rms::CategoryOf(token->Text(analysis.text), token->kind, own);
        if (category == rms::TokenCategory::Default) {
            continue;
        }
        const bool glued = category == rms::TokenCategory::GluedMark;
        // Tokens come in order: the line moves forward, never searched again.
        while (tokenLine + 1 < lines.Count() && lines.Start(tokenLine + 1) <= token->begin) {
            ++tokenLine;
        }
        const std::uint32_t tokenColumn = token->begin - lines.Start(tokenLine);
        data.insert(data.end(), {tokenLine - line, tokenLine == line ? tokenColumn - column : tokenColumn,
                                 token->end - token->begin, TypeIndexes()[static_cast<std::size_t>(category) - 1],
                                 glued ? 1u : 0u});
        line = tokenLine;
        column = tokenColumn;
    }
    return data;
}

json SemanticTokens::Full(const std::string &uri, const rms::Analysis &analysis)
{
    std::vector<std::uint32_t> data = Encode(analysis, 0, static_cast<std::uint32_t>(analysis.text.size()));
    json result = {{"data", data}};
    result["resultId"] = Keep(uri, std::move(data));
    return result;
}

json SemanticTokens::Delta(const std::string &uri, const std::string &previousResultId, const rms::Analysis &analysis)
{
    std::vector<std::uint32_t> data = Encode(analysis, 0, static_cast<std::uint32_t>(analysis.text.size()));
    // Taking removes the kept numbers, so an id can serve only one delta.
    const std::optional<std::vector<std::uint32_t>> previous = Take(uri, previousResultId);
    json result;
    if (!previous) {
        result["data"] = data;  // the client's result is not known: all of it
    } else {
        // One edit from the first to the last number that differ.
        const std::vector<std::uint32_t> &old = *previous;
        // Common prefix, then a common suffix bounded by what is left after the prefix so the two
        // never overlap; e.g. old 1 2 3 4 5 and new 1 2 9 4 5 give prefix 2 and suffix 2, so the
        // edit is start 2, deleteCount 1, data 9.
        std::size_t prefix = 0;
        while (prefix < old.size() && prefix < data.size() && old[prefix] == data[prefix]) {
            ++prefix;
        }
        std::size_t suffix = 0;
        while (suffix < old.size() - prefix && suffix < data.size() - prefix
               && old[old.size() - 1 - suffix] == data[data.size() - 1 - suffix]) {
            ++suffix;
        }
        json edits = json::array();
        // Equal numbers give an empty list of edits.
        if (prefix != old.size() || prefix != data.size()) {
            edits.push_back({{"start", prefix},
                             {"deleteCount", old.size() - prefix - suffix},
                             {"data", std::vector<std::uint32_t>(data.begin() + static_cast<std::ptrdiff_t>(prefix),
                                                                 data.end() - static_cast<std::ptrdiff_t>(suffix))}});
        }
        result["edits"] = std::move(edits);
    }
    // The new numbers are kept even when the whole data was sent, so the next delta can build on
    // them.
    result["resultId"] = Keep(uri, std::move(data));
    return result;
}

json SemanticTokens::Range(const rms::Analysis &analysis, std::uint32_t begin, std::uint32_t end)
{
    // Range results are not kept: they cannot serve as the base of a delta.
    return {{"data", Encode(analysis, begin, end)}};
}

void SemanticTokens::Forget(const std::string &uri)
{
    std::lock_guard lock(m_mutex);
    // Drops the script's kept result, so a later delta on it sends all the data.
    m_results.remove_if([&uri](const Result &result) { return result.uri == uri; });
}

std::optional<std::vector<std::uint32_t>> SemanticTokens::Take(const std::string &uri, const std::string &id)
{
    std::lock_guard lock(m_mutex);
    const auto found =
        std::find_if(m_results.begin(), m_results.end(), [&uri](const Result &result) { return result.uri == uri; });
    // Only the script's single entry is looked at; a different id leaves it in place and returns
    // nothing.
    if (found == m_results.end() || found->id != id) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> data = std::move(found->data);
    m_results.erase(found);
    return data;
}

std::string SemanticTokens::Keep(const std::string &uri, std::vector<std::uint32_t> data)
{
    std::lock_guard lock(m_mutex);
    // Each script keeps at most one result, the newest at the front; past kKeptResults scripts,
    // the one kept longest ago is dropped.
    m_results.remove_if([&uri](const Result &result) { return result.uri == uri; });
    // Ids come from one counter for all scripts, so none repeats while this object lives.
    std::string id = std::to_string(m_nextId++);
    m_results.push_front({uri, id, std::move(data)});
    if (m_results.size() > kKeptResults) {
        m_results.pop_back();
    }
    return id;
}

}  // namespace lsp
