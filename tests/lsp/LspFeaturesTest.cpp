// The requests that rename, select, link and fix, and the settings that
// shape diagnostics and completion, each as a table over one small script;
// and semantic tokens by range and by delta, and completion overtaking
// them on a large script. Driven through the server's real pipes.

#include "tests/lsp/LspProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using nlohmann::json;
using ::testing::Contains;

namespace {

// The document most tests here open; its text always comes from didOpen, so no file at this path
// is written.
const std::string kUri = "file:///tmp/features.rms";

const std::string kScript =
    "#const GOLD_COUNT 7\n"  // 0
    "#define BIG_MAP\n"  // 1
    "<LAND_GENERATION>\n"  // 2
    "create_land {\n"  // 3
    "  land_percent GOLD_COUNT\n"  // 4
    "}\n"  // 5
    "<OBJECTS_GENERATION>\n"  // 6
    "if BIG_MAP\n"  // 7
    "  create_object GOLD {\n"  // 8
    "    number_of_objects GOLD_COUNT\n"  // 9
    "  }\n"  // 10
    "endif\n"  // 11
    "#undefine BIG_MAP\n";  // 12

// Protocol positions are zero-based in both line and character.
json Pos(int line, int character)
{
    return {{"line", line}, {"character", character}};
}

json Range(int l1, int c1, int l2, int c2)
{
    return {{"start", Pos(l1, c1)}, {"end", Pos(l2, c2)}};
}

// Params for any position-based request on kUri.
json At(int line, int character)
{
    return {{"textDocument", {{"uri", kUri}}}, {"position", Pos(line, character)}};
}

// Opens kUri at version 1; the later didChange notifications in these tests send version 2.
void Open(LspProcess &lsp, const std::string &text)
{
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", text}}}});
}

// The error message of a request, or "" when it succeeded.
std::string ErrorOf(LspProcess &lsp, const std::string &method, const json &params)
{
    // A response that never arrives also gives an empty string.
    const auto response = lsp.Response(lsp.Request(method, params));
    return response && response->contains("error") ? (*response)["error"]["message"].get<std::string>() : "";
}

TEST(LspFeatures, RenamesOwnNamesEverywhereAndRefusesCollisions)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kScript);
    struct Case {
        int line, character;
        json prepared;  // the range prepareRename gives, or null
        std::vector<json> renamed;  // the ranges rename replaces
    };
    // Renaming GOLD_COUNT at its #const (0:10) or at 9:32, the position just past the end of the
    // word, gives the same three ranges; BIG_MAP at its if covers its #define, its use and its
    // #undefine. Commands, language constants and punctuation get null from prepareRename and no
    // edits from rename.
    const Case cases[] = {
        {0, 10, Range(0, 7, 0, 17), {Range(0, 7, 0, 17), Range(4, 15, 4, 25), Range(9, 22, 9, 32)}},
        {9, 32, Range(9, 22, 9, 32), {Range(0, 7, 0, 17), Range(4, 15, 4, 25), Range(9, 22, 9, 32)}},
        {7, 5, Range(7, 3, 7, 10), {Range(1, 8, 1, 15), Range(7, 3, 7, 10), Range(12, 10, 12, 17)}},
        {3, 3, nullptr, {}},  // a command
        {8, 18, nullptr, {}},  // a constant of the language
        {5, 0, nullptr, {}},  // a brace
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.character));
        const json prepared = lsp.Call("textDocument/prepareRename", At(c.line, c.character));
        // prepareRename answers with an object holding a range; only that range is compared, and a
        // null answer is compared as null.
        EXPECT_EQ(prepared.is_null() ? json() : prepared["range"], c.prepared);
        json params = At(c.line, c.character);
        params["newName"] = "RENAMED";
        const auto response = lsp.Response(lsp.Request("textDocument/rename", params));
        ASSERT_TRUE(response);
        std::vector<json> ranges;
        // A refused rename comes back as an error without "result", leaving ranges empty, which is
        // what the rows without a name expect.
        if (response->contains("result")) {
            for (const json &edit : (*response)["result"]["changes"][kUri]) {
                EXPECT_EQ(edit["newText"], "RENAMED");
                ranges.push_back(edit["range"]);
            }
        }
        EXPECT_EQ(ranges, c.renamed);
    }
    // Each new name for GOLD_COUNT must be refused with a message holding the given text: a name
    // the script already uses, a language name in either letter case, and strings that are no
    // names, the empty one included.
    const std::pair<const char *, const char *> refused[] = {
        {"BIG_MAP", "used in the script already"},
        {"GOLD", "name of the language"},
        {"gold", "name of the language"},
        {"2X", "is no name"},
        {"A B", "is no name"},
        {"", "is no name"},
    };
    for (const auto &[name, why] : refused) {
        json params = At(0, 10);
        params["newName"] = name;
        EXPECT_THAT(ErrorOf(lsp, "textDocument/rename", params), ::testing::HasSubstr(why)) << name;
    }
}

TEST(LspFeatures, SelectionRangesGrowFromTheWordToTheSection)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kScript);
    struct Case {
        int line, character;
        std::vector<json> ranges;  // innermost first
    };
    // A section ends where its last statement ends, not at the next header, so the land section
    // runs from 2:0 to 5:1, while the objects section runs to 12:17, the end of the last line; a
    // constant at the top has only its word and its line.
    const Case cases[] = {
        // number_of_objects GOLD_COUNT: the word, the attribute, the block,
        // the branch's statements, the branch, the if, the section.
        {9, 25, {Range(9, 22, 9, 32), Range(9, 4, 9, 32), Range(8, 2, 10, 3), Range(7, 0, 10, 3), Range(7, 0, 11, 5), Range(6, 0, 12, 17)}},
        {3, 2, {Range(3, 0, 3, 11), Range(3, 0, 5, 1), Range(2, 0, 5, 1)}},
        {0, 2, {Range(0, 0, 0, 6), Range(0, 0, 0, 19)}},
    };
    // All positions go in one request, and the answer holds one chain per position in the same
    // order.
    json positions = json::array();
    for (const Case &c : cases) {
        positions.push_back(Pos(c.line, c.character));
    }
    const json result =
        lsp.Call("textDocument/selectionRange", {{"textDocument", {{"uri", kUri}}}, {"positions", positions}});
    ASSERT_EQ(result.size(), std::size(cases));
    for (std::size_t i = 0; i < result.size(); ++i) {
        std::vector<json> ranges;
        // Each range links to the next larger one under "parent"; the walk stops at the first
        // without it, so ranges runs from innermost to outermost.
        for (const json *range = &result[i]; range; range = range->contains("parent") ? &(*range)["parent"] : nullptr) {
            ranges.push_back((*range)["range"]);
        }
        EXPECT_EQ(ranges, cases[i].ranges) << i;
    }
}

TEST(LspFeatures, CompletionOffersBlockCommandsAsSnippetsOnlyToClientsThatTakeThem)
{
    // Each pass starts a fresh server: one whose initialize declares snippetSupport, one with
    // empty capabilities.
    for (const bool snippets : {true, false}) {
        SCOPED_TRACE(snippets);
        LspProcess lsp;
        json capabilities = json::object();
        if (snippets) {
            capabilities["textDocument"]["completion"]["completionItem"]["snippetSupport"] = true;
        }
        // Built by hand instead of through Initialize so that the capabilities can differ;
        // diagnosticsDelay 0 matches what Initialize sets.
        lsp.Call("initialize", {{"processId", nullptr},
                                {"rootUri", nullptr},
                                {"capabilities", capabilities},
                                {"initializationOptions", {{"diagnosticsDelay", 0}}}});
        lsp.Notify("initialized", json::object());
        // Position 1:7 is the end of the partial word "create_" on a CR LF line.
        Open(lsp, "<OBJECTS_GENERATION>\r\ncreate_\r\n");
        const json completion = lsp.Call("textDocument/completion", At(1, 7));
        std::map<std::string, json> items;
        for (const json &item : completion["items"]) {
            items[item["label"]] = item;
        }
        ASSERT_TRUE(items.count("create_object"));
        const json &object = items["create_object"];
        if (snippets) {
            // Format 2 is the protocol's snippet format; the snippet uses CR LF like the opened
            // text, has a placeholder for the object and puts the final cursor inside the braces.
            EXPECT_EQ(object["insertTextFormat"], 2);
            EXPECT_EQ(object["textEdit"]["newText"], "create_object ${1:object} {\r\n\t$0\r\n}");
        } else {
            // Without snippet support the item carries only the bare command name and no format
            // field.
            EXPECT_FALSE(object.contains("insertTextFormat"));
            EXPECT_EQ(object["textEdit"]["newText"], "create_object");
        }
    }
}

TEST(LspFeatures, TheSeveritySettingOverridesOrSilencesCodes)
{
    LspProcess lsp;
    lsp.Initialize();
    // These settings come unwrapped, and the later notification puts them under "mapsmith"; both
    // take effect.
    lsp.Notify("workspace/didChangeConfiguration",
               {{"settings",
                 {{"severity", {{"unknown-name", "hint"}, {"const-redefined", "off"}, {"no-such-code", "error"}}}}}});
    // The unknown code is reported to the user through showMessage, naming it.
    const auto warning = lsp.WaitFor([](const json &m) { return m.value("method", "") == "window/showMessage"; });
    ASSERT_TRUE(warning);
    EXPECT_THAT((*warning)["params"]["message"].get<std::string>(), ::testing::HasSubstr("no-such-code"));
    // The script holds two problems, A defined twice and the unknown terrain GRAS; with
    // const-redefined off only unknown-name is published, at 4, the protocol's Hint.
    Open(lsp, "#const A 1\n#const A 2\n<LAND_GENERATION>\nbase_terrain GRAS\n");
    auto published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    ASSERT_EQ((*published)["params"]["diagnostics"].size(), 1u) << published->dump();
    EXPECT_EQ((*published)["params"]["diagnostics"][0]["code"], "unknown-name");
    EXPECT_EQ((*published)["params"]["diagnostics"][0]["severity"], 4);

    // An empty severity map drops the overrides, so both diagnostics come back with the server's
    // own severities.
    lsp.Notify("workspace/didChangeConfiguration", {{"settings", {{"mapsmith", {{"severity", json::object()}}}}}});
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    ASSERT_EQ((*published)["params"]["diagnostics"].size(), 2u);
    EXPECT_EQ((*published)["params"]["diagnostics"][1]["severity"], 1);
}

TEST(LspFeatures, FixesAllOfAKindInTheFileWhereEachFixIsTheOnlyOne)
{
    LspProcess lsp;
    lsp.Initialize();
    // Both blocks misspell land_percent the same way, so the fix-all title counts 2 and its edit
    // rewrites both.
    Open(lsp, "<LAND_GENERATION>\ncreate_land {\n  land_percnt 30\n}\ncreate_land {\n  land_percnt 20\n}\n");
    // A cursor inside the first misspelling; actions are offered although the context lists no
    // diagnostics.
    const json actions = lsp.Call("textDocument/codeAction", {{"textDocument", {{"uri", kUri}}},
                                                              {"range", Range(2, 4, 2, 4)},
                                                              {"context", {{"diagnostics", json::array()}}}});
    std::vector<std::string> titles;
    for (const json &action : actions) {
        titles.push_back(action["title"]);
    }
    EXPECT_THAT(titles, Contains("Change to 'land_percent'"));
    EXPECT_THAT(titles, Contains("Fix all 'unknown-name' in the file (2)"));
    for (const json &action : actions) {
        if (action["title"] == "Fix all 'unknown-name' in the file (2)") {
            const json &edits = action["edit"]["changes"][kUri];
            ASSERT_EQ(edits.size(), 2u);
            // Each edit covers only the misspelled word, from character 2 to 13.
            EXPECT_EQ(edits[0]["range"], Range(2, 2, 2, 13));
            EXPECT_EQ(edits[1]["range"], Range(5, 2, 5, 13));
            EXPECT_EQ(edits[1]["newText"], "land_percent");
        }
    }
    // Asking only for source.fixAll gives a single action holding the same two edits.
    const json source = lsp.Call("textDocument/codeAction", {{"textDocument", {{"uri", kUri}}},
                                                             {"range", Range(0, 0, 0, 0)},
                                                             {"context", {{"diagnostics", json::array()}, {"only", {"source.fixAll"}}}}});
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0]["kind"], "source.fixAll");
    EXPECT_EQ(source[0]["edit"]["changes"][kUri].size(), 2u);
}

TEST(LspFeatures, LinksIncludedFilesThatTheIncludeFoldersHold)
{
    // mkdtemp fills in the X's in place, so pattern becomes the new directory's path.
    char pattern[] = "/tmp/mapsmith-links-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_EQ(mkdir((dir + "/sub dir").c_str(), 0700), 0);
    // The files are left empty; the test relies only on their paths.
    for (const std::string &file : {dir + "/mine.inc", dir + "/sub dir/other.inc"}) {
        std::FILE *out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fclose(out);
    }
    // A directory whose name looks like an include file; the two-link count shows it is not
    // linked.
    ASSERT_EQ(mkdir((dir + "/folder.inc").c_str(), 0700), 0);
    LspProcess lsp;
    // One folder by absolute path and "sub dir" relative, which resolves beside the script, that
    // is under dir.
    lsp.Initialize({{"includePaths", {dir, "sub dir"}}});
    const std::string uri = "file://" + dir + "/script.rms";
    lsp.Notify("textDocument/didOpen",
               {{"textDocument",
                 {{"uri", uri},
                  {"languageId", "rms"},
                  {"version", 1},
                  {"text", "#include_drs mine.inc\n#include_drs missing.inc\n#include_drs other.inc\n"
                           "#include_drs folder.inc\n"}}}});
    const json links = lsp.Call("textDocument/documentLink", {{"textDocument", {{"uri", uri}}}});
    ASSERT_EQ(links.size(), 2u) << links.dump();
    EXPECT_EQ(links[0]["range"], Range(0, 13, 0, 21));
    EXPECT_EQ(links[0]["target"], "file://" + dir + "/mine.inc");
    EXPECT_EQ(links[1]["range"], Range(2, 13, 2, 22));
    EXPECT_EQ(links[1]["target"], "file://" + dir + "/sub%20dir/other.inc");
    std::filesystem::remove_all(dir);
}

TEST(LspFeatures, FindsRelativeIncludeFoldersBesideAScriptWhoseFolderNameIsEscaped)
{
    char pattern[] = "/tmp/mapsmith-links-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    ASSERT_EQ(mkdir((dir + "/my maps").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/my maps/inc").c_str(), 0700), 0);
    std::FILE *out = std::fopen((dir + "/my maps/inc/x.inc").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    LspProcess lsp;
    lsp.Initialize({{"includePaths", {"inc"}}});
    // The script's folder holds a space, sent as %20; the target found beside it comes back with
    // the same escape.
    const std::string uri = "file://" + dir + "/my%20maps/script.rms";
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", "rms"}, {"version", 1}, {"text", "#include_drs x.inc\n"}}}});
    const json links = lsp.Call("textDocument/documentLink", {{"textDocument", {{"uri", uri}}}});
    ASSERT_EQ(links.size(), 1u) << links.dump();
    EXPECT_EQ(links[0]["target"], "file://" + dir + "/my%20maps/inc/x.inc");
    std::filesystem::remove_all(dir);
}

// Semantic tokens decoded to absolute (line, column, length, type).
std::vector<std::array<std::uint32_t, 4>> Decode(const std::vector<std::uint32_t> &data)
{
    std::vector<std::array<std::uint32_t, 4>> decoded;
    std::uint32_t line = 0, column = 0;
    // Tokens come in groups of five: line delta, start, length, type and modifiers, which are
    // dropped; the start is relative to the previous token's start on the same line, else
    // absolute, so a start of 7 after a token at column 3 of that line gives column 10. A trailing
    // partial group is skipped.
    for (std::size_t i = 0; i + 4 < data.size(); i += 5) {
        line += data[i];
        column = data[i] == 0 ? column + data[i + 1] : data[i + 1];
        decoded.push_back({line, column, data[i + 2], data[i + 3]});
    }
    return decoded;
}

TEST(LspFeatures, SemanticTokensByRangeAndByDelta)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kScript);
    const json document = {{"textDocument", {{"uri", kUri}}}};
    const json full = lsp.Call("textDocument/semanticTokens/full", document);
    const std::vector<std::uint32_t> fullData = full["data"];
    // The delta request below names this id as the data it diffs against.
    ASSERT_TRUE(full.contains("resultId"));

    // A range gives the tokens that begin in it, encoded from the start.
    json ranged = document;
    ranged["range"] = Range(3, 0, 6, 0);
    const auto part = Decode(lsp.Call("textDocument/semanticTokens/range", ranged)["data"]);
    std::vector<std::array<std::uint32_t, 4>> expected;
    for (const auto &token : Decode(fullData)) {
        if (token[0] >= 3 && token[0] < 6) {
            expected.push_back(token);
        }
    }
    EXPECT_EQ(part, expected);

    // One character typed: the delta, applied to the old data, gives the new.
    lsp.Notify("textDocument/didChange",
               {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                {"contentChanges", json::array({{{"range", Range(4, 0, 4, 0)}, {"text", " "}}})}});
    json params = document;
    params["previousResultId"] = full["resultId"];
    const json delta = lsp.Call("textDocument/semanticTokens/full/delta", params);
    ASSERT_EQ(delta["edits"].size(), 1u);
    std::vector<std::uint32_t> patched = fullData;
    const json &edit = delta["edits"][0];
    const std::vector<std::uint32_t> inserted = edit.value("data", std::vector<std::uint32_t>());
    // Applied as the protocol defines an edit: deleteCount numbers removed at start, then the
    // edit's data, absent when it only deletes, inserted there.
    patched.erase(patched.begin() + edit["start"].get<long>(),
                  patched.begin() + edit["start"].get<long>() + edit["deleteCount"].get<long>());
    patched.insert(patched.begin() + edit["start"].get<long>(), inserted.begin(), inserted.end());
    EXPECT_LE(inserted.size(), 5u);
    const std::vector<std::uint32_t> now = lsp.Call("textDocument/semanticTokens/full", document)["data"];
    EXPECT_EQ(patched, now);

    // An unknown previous result gets the whole data.
    params["previousResultId"] = "no such result";
    // An unknown id gets a full result with data instead of edits.
    EXPECT_EQ(lsp.Call("textDocument/semanticTokens/full/delta", params)["data"], json(now));
}

TEST(LspFeatures, CompletionAfterAChangeOvertakesPendingSemanticTokensOnALargeScript)
{
    LspProcess lsp;
    // Keeps a 75 ms diagnostics delay instead of Initialize's 0.
    lsp.Initialize({{"diagnosticsDelay", 75}});
    std::string script;
    // One small section repeated until the text reaches 4 MiB (4 << 20 bytes), so that its tokens
    // are the heavy request.
    while (script.size() < (std::size_t{4} << 20)) {
        script += "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type WATER\r\n  land_percent 10\r\n}\r\n";
    }
    Open(lsp, script);
    // Waits for the diagnostics of the opened text before sending the change.
    lsp.Diagnostics(kUri);
    // The change, the tokens and completion in one write, as an editor sends them.
    const json change = {{"jsonrpc", "2.0"},
                         {"method", "textDocument/didChange"},
                         {"params",
                          {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                           {"contentChanges", json::array({{{"range", Range(2, 0, 2, 0)}, {"text", "  "}}})}}}};
    const json tokens = {{"jsonrpc", "2.0"},
                         {"id", 100},
                         {"method", "textDocument/semanticTokens/full"},
                         {"params", {{"textDocument", {{"uri", kUri}}}}}};
    const json completion = {{"jsonrpc", "2.0"}, {"id", 101}, {"method", "textDocument/completion"}, {"params", At(2, 2)}};
    // All three frames are passed to one SendRaw call.
    lsp.SendTogether({change, tokens, completion});
    std::vector<int> order;
    while (order.size() < 2) {
        // Matches any response, never a request or notification from the server, and allows 60
        // seconds each for the large script.
        const auto response = lsp.WaitFor([](const json &m) { return m.contains("id") && !m.contains("method"); },
                                          std::chrono::seconds(60));
        ASSERT_TRUE(response);
        ASSERT_TRUE(response->contains("result"));
        order.push_back((*response)["id"]);
    }
    // Completion (101) must answer before the tokens (100), although it was sent after them.
    EXPECT_EQ(order, (std::vector<int>{101, 100}));
}

}  // namespace
