// The language server driven through its real pipes, as an editor drives it.

#include "tests/lsp/LspProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>

using nlohmann::json;
using ::testing::Contains;
using ::testing::Not;

namespace {

// Each test starts its own server through LspProcess, initializes it, opens a script under the
// single URI kUri and checks the replies, published diagnostics or exit code. The helpers below
// build positions, ranges and change parameters and pull labels, diagnostic codes and error codes
// out of replies. Requests need Initialize first; the first test sends one before it on purpose.
// The tests expect exit code 0 after shutdown then exit, 1 when the session ends any other way,
// and 2 for bad command-line options.
const std::string kUri = "file:///tmp/sample.rms";

// A script with a section of each kind the features care about.
const std::string kSample =
    "#const GOLD_COUNT 7\n"  // 0
    "#define BIG_MAP\n"  // 1
    "<PLAYER_SETUP>\n"  // 2
    "random_placement\n"  // 3
    "<LAND_GENERATION>\n"  // 4
    "base_terrain GRASS\n"  // 5
    "create_land {\n"  // 6
    "  terrain_type WATER\n"  // 7
    "  land_percent GOLD_COUNT\n"  // 8
    "}\n"  // 9
    "/* a comment\n"  // 10
    "   over two lines */\n"  // 11
    "<OBJECTS_GENERATION>\n"  // 12
    "if BIG_MAP\n"  // 13
    "  create_object GOLD {\n"  // 14
    "    number_of_objects GOLD_COUNT\n"  // 15
    "  }\n"  // 16
    "endif\n";  // 17

// Zero-based line and character, counted in UTF-16 units as the test on bytes above 127 checks.
json Pos(int line, int character)
{
    return {{"line", line}, {"character", character}};
}

// Parameters shared by hover, completion, definition, highlight and signature help: kUri plus one
// position.
json At(int line, int character)
{
    return {{"textDocument", {{"uri", kUri}}}, {"position", Pos(line, character)}};
}

// The version given here is what the first published diagnostics echo back in params.version.
void Open(LspProcess &lsp, const std::string &text, int version = 1)
{
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", version}, {"text", text}}}});
}

json Change(int version, json range, const std::string &text)
{
    json change = {{"text", text}};
    if (!range.is_null()) {
        change["range"] = std::move(range);
    }
    return {{"textDocument", {{"uri", kUri}, {"version", version}}}, {"contentChanges", json::array({change})}};
}

// The end is exclusive, so Range(1, 7, 1, 8) covers only the "A" of "#const A 2".
json Range(int l1, int c1, int l2, int c2)
{
    return {{"start", Pos(l1, c1)}, {"end", Pos(l2, c2)}};
}

// Expects a completion list object with "items", not a bare array of items.
std::vector<std::string> Labels(const json &completion)
{
    std::vector<std::string> labels;
    for (const json &item : completion["items"]) {
        labels.push_back(item["label"]);
    }
    return labels;
}

// value() yields "" for a diagnostic without a code, so such a diagnostic shows up as an empty
// string instead of throwing.
std::vector<std::string> Codes(const json &diagnostics)
{
    std::vector<std::string> codes;
    for (const json &d : diagnostics["params"]["diagnostics"]) {
        codes.push_back(d.value("code", ""));
    }
    return codes;
}

// Gives 0 both when nothing arrived in time and when the reply has a result, so either case fails
// a comparison with a negative JSON-RPC error code.
int ErrorCode(const std::optional<json> &response)
{
    return response && response->contains("error") ? (*response)["error"]["code"].get<int>() : 0;
}

TEST(LspServer, AdvertisesExactlyWhatItServesAndEndsWithTheRightCodes)
{
    LspProcess lsp;
    // Before initialize, a request is refused with -32002, the protocol's ServerNotInitialized.
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("textDocument/hover", At(0, 0)))), -32002);
    const json result = lsp.Initialize();
    const json &caps = result["capabilities"];
    std::vector<std::string> keys;
    for (const auto &[key, value] : caps.items()) {
        keys.push_back(key);
    }
    // The exact set of keys: a capability added to or dropped from the server must be added here
    // or removed too.
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre(
                          "positionEncoding", "textDocumentSync", "completionProvider", "hoverProvider",
                          "signatureHelpProvider", "documentSymbolProvider", "foldingRangeProvider",
                          "definitionProvider", "referencesProvider", "documentHighlightProvider",
                          "renameProvider", "selectionRangeProvider", "documentLinkProvider", "codeActionProvider",
                          "semanticTokensProvider", "documentFormattingProvider", "documentRangeFormattingProvider",
                          "workspaceSymbolProvider", "workspace"));
    EXPECT_EQ(caps["workspace"]["workspaceFolders"], json({{"supported", true}, {"changeNotifications", true}}));
    // Sync kind 2 means incremental changes, which Change and the didChange tests below depend on.
    EXPECT_EQ(caps["textDocumentSync"]["change"], 2);
    EXPECT_EQ(caps["completionProvider"]["resolveProvider"], true);
    EXPECT_EQ(caps["semanticTokensProvider"]["full"], json({{"delta", true}}));
    EXPECT_EQ(caps["semanticTokensProvider"]["range"], true);
    const std::vector<std::string> types = caps["semanticTokensProvider"]["legend"]["tokenTypes"];
    // The set drops duplicates, so its size equals the vector's only when no token type is listed
    // twice.
    EXPECT_EQ(std::set<std::string>(types.begin(), types.end()).size(), types.size()) << "each type once";
    EXPECT_EQ(result["serverInfo"]["name"], "mapsmith-lsp");

    // A second initialize is an invalid request, while an unknown method is -32601.
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("initialize", json::object()))), -32600);
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("textDocument/implementation", At(0, 0)))), -32601);
    const auto shutdown = lsp.Response(lsp.Request("shutdown", nullptr));
    ASSERT_TRUE(shutdown);
    EXPECT_TRUE((*shutdown)["result"].is_null());
    // After shutdown, further requests are refused as invalid, and only exit is expected.
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("textDocument/hover", At(0, 0)))), -32600);
    lsp.Notify("exit", nullptr);
    EXPECT_EQ(lsp.WaitExit(), 0);
}

TEST(LspServer, ExitsWithOneWithoutShutdownAndWhenTheClientVanishes)
{
    {
        LspProcess lsp;
        lsp.Initialize();
        lsp.Notify("exit", nullptr);
        // exit without a preceding shutdown gives 1.
        EXPECT_EQ(lsp.WaitExit(), 1);
    }
    {
        LspProcess lsp;
        lsp.Initialize();
        Open(lsp, kSample);
        // Closing the server's input ends the session without exit, which also gives 1.
        lsp.CloseInput();
        EXPECT_EQ(lsp.WaitExit(), 1);
    }
}

TEST(LspServer, PublishesDiagnosticsWithFixesAndFollowsIncrementalChanges)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, "#const A 1\n#const A 2\n<LAND_GENERATION>\ncreate_land {\n  land_percnt 30\n}\n");
    auto published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_EQ((*published)["params"]["version"], 1);
    EXPECT_EQ(Codes(*published), (std::vector<std::string>{"const-redefined", "unknown-name"}));
    const json &redefined = (*published)["params"]["diagnostics"][0];
    EXPECT_EQ(redefined["severity"], 2);
    EXPECT_EQ(redefined["range"], Range(1, 7, 1, 8));
    EXPECT_EQ(redefined["relatedInformation"][0]["location"]["range"], Range(0, 7, 0, 8));
    const json &unknown = (*published)["params"]["diagnostics"][1];
    EXPECT_EQ(unknown["severity"], 1);
    // "  land_percnt 30": the misspelled word starts at character 2 and is 11 characters long,
    // ending at 13.
    EXPECT_EQ(unknown["range"], Range(4, 2, 4, 13));

    // An empty range inside the word and no diagnostics in the context: the server finds the fix
    // from the position alone.
    const json actions = lsp.Call("textDocument/codeAction",
                                  {{"textDocument", {{"uri", kUri}}},
                                   {"range", Range(4, 5, 4, 5)},
                                   {"context", {{"diagnostics", json::array()}}}});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["kind"], "quickfix");
    EXPECT_EQ(actions[0]["title"], "Change to 'land_percent'");
    const json edit = actions[0]["edit"]["changes"][kUri][0];
    EXPECT_EQ(edit["range"], Range(4, 2, 4, 13));
    EXPECT_EQ(edit["newText"], "land_percent");

    // Apply the fix and remove the second #const, as an editor would.
    lsp.Notify("textDocument/didChange",
               {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                {"contentChanges", json::array({{{"range", Range(4, 2, 4, 13)}, {"text", "land_percent"}},
                                                {{"range", Range(1, 0, 2, 0)}, {"text", ""}}})}});
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_EQ((*published)["params"]["version"], 2);
    EXPECT_TRUE((*published)["params"]["diagnostics"].empty()) << published->dump();

    // A fault typed in again comes back; closing the script clears its diagnostics.
    lsp.Notify("textDocument/didChange", Change(3, Range(3, 2, 3, 3), "x"));
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_EQ(Codes(*published), (std::vector<std::string>{"unknown-name"}));
    lsp.Notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}});
    // Closing publishes an empty list, which clears the script's diagnostics in the client.
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_TRUE((*published)["params"]["diagnostics"].empty());
}

TEST(LspServer, DiagnosticsWaitForAPauseInTyping)
{
    LspProcess lsp;
    lsp.Initialize({{"diagnosticsDelay", 300}});
    Open(lsp, "<LAND_GENERATION>\n");
    // Three quick changes: only the last text is reported.
    for (int version = 2; version <= 4; ++version) {
        lsp.Notify("textDocument/didChange", Change(version, Range(1, 0, 1, 0), "x"));
    }
    // Diagnostics returns the next publication, so nothing may have been published for the open or
    // for versions 2 and 3: each change restarts the 300 ms pause.
    const auto published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_EQ((*published)["params"]["version"], 4);
    EXPECT_EQ((*published)["params"]["diagnostics"][0]["range"], Range(1, 0, 1, 3));
}

TEST(LspServer, ASaveBringsPendingDiagnosticsAtOnce)
{
    LspProcess lsp;
    lsp.Initialize({{"diagnosticsDelay", 10000}});
    Open(lsp, "<LAND_GENERATION>\nbase_terrain GRAS\n");
    lsp.Notify("textDocument/didSave", {{"textDocument", {{"uri", kUri}}}});
    // Well before the 10 s pause is over.
    const auto published = lsp.WaitFor(
        [](const json &m) { return m.value("method", "") == "textDocument/publishDiagnostics"; },
        std::chrono::seconds(5));
    ASSERT_TRUE(published);
    // The 5 s limit is half the 10 s pause, so only a publication brought forward by didSave can
    // arrive in time.
    EXPECT_EQ(Codes(*published), (std::vector<std::string>{"unknown-name"}));
}

TEST(LspServer, CompletionHoverAndSignatureHelpOnASample)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kSample);
    // In the land's block: its attributes; the text edit replaces the typed word.
    json completion = lsp.Call("textDocument/completion", At(7, 2));
    EXPECT_THAT(Labels(completion), Contains("land_percent"));
    EXPECT_THAT(Labels(completion), Not(Contains("create_land")));
    // With "te" typed, the edit range runs from the word's start at 2 to the cursor at 4, and each
    // item inserts its own label.
    completion = lsp.Call("textDocument/completion", At(7, 4));
    EXPECT_THAT(Labels(completion), Contains("terrain_type"));
    for (const json &item : completion["items"]) {
        EXPECT_EQ(item["textEdit"]["range"], Range(7, 2, 7, 4));
        EXPECT_EQ(item["textEdit"]["newText"], item["label"]);
    }
    // Character 3 is just after "if ", where names for the condition are offered: the script's own
    // BIG_MAP and the predefined DEATH_MATCH.
    completion = lsp.Call("textDocument/completion", At(13, 3));
    EXPECT_THAT(Labels(completion), Contains("BIG_MAP"));
    EXPECT_THAT(Labels(completion), Contains("DEATH_MATCH"));

    // Falls back to the first item when DEATH_MATCH is missing, in which case the label check
    // after resolve fails.
    json item = completion["items"][0];
    for (const json &candidate : completion["items"]) {
        if (candidate["label"] == "DEATH_MATCH") {
            item = candidate;
        }
    }
    // The list leaves documentation out; completionItem/resolve fills it in as markdown.
    EXPECT_FALSE(item.contains("documentation"));
    const json resolved = lsp.Call("completionItem/resolve", item);
    EXPECT_EQ(resolved["label"], "DEATH_MATCH");
    EXPECT_EQ(resolved["documentation"]["kind"], "markdown");
    EXPECT_THAT(resolved["documentation"]["value"].get<std::string>(), ::testing::HasSubstr("since classic"));

    const json hover = lsp.Call("textDocument/hover", At(6, 3));
    EXPECT_EQ(hover["range"], Range(6, 0, 6, 11));
    EXPECT_THAT(hover["contents"]["value"].get<std::string>(), ::testing::StartsWith("```\ncreate_land { ... }\n```"));
    // "    number_of_objects GOLD_COUNT": the name spans 22 to 32, so 25 is inside it and the
    // hover shows its #const line.
    const json own = lsp.Call("textDocument/hover", At(15, 25));
    EXPECT_THAT(own["contents"]["value"].get<std::string>(), ::testing::HasSubstr("#const GOLD_COUNT 7"));
    EXPECT_TRUE(lsp.Call("textDocument/hover", At(10, 5)).is_null()) << "a comment has no hover";

    lsp.Notify("textDocument/didChange", Change(2, Range(8, 25, 8, 25), "\n  land_position 50 "));
    // At character 19, after "50 ", the second argument is active; in the label "land_position int
    // int" that second "int" spans offsets 18 to 21.
    const json signature = lsp.Call("textDocument/signatureHelp", At(9, 19));
    ASSERT_EQ(signature["signatures"].size(), 1u);
    EXPECT_EQ(signature["signatures"][0]["label"], "land_position int int");
    EXPECT_EQ(signature["activeParameter"], 1);
    EXPECT_EQ(signature["signatures"][0]["parameters"][1]["label"], json::array({18, 21}));
}

TEST(LspServer, SymbolsFoldsAndSemanticTokensOnASample)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kSample);
    const json symbols = lsp.Call("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
    std::vector<std::string> top;
    for (const json &symbol : symbols) {
        top.push_back(symbol["name"]);
    }
    EXPECT_EQ(top, (std::vector<std::string>{"#const GOLD_COUNT 7", "#define BIG_MAP", "<PLAYER_SETUP>",
                                             "<LAND_GENERATION>", "<OBJECTS_GENERATION>"}));
    // Child 0 of the land section is base_terrain, so child 1 is create_land; kind 12 is the
    // protocol's Function and detail shows its first attribute line.
    const json &land = symbols[3]["children"][1];
    EXPECT_EQ(land["name"], "create_land");
    EXPECT_EQ(land["detail"], "terrain_type WATER");
    EXPECT_EQ(land["kind"], 12);
    EXPECT_EQ(land["range"], Range(6, 0, 9, 1));
    EXPECT_EQ(land["selectionRange"], Range(6, 0, 6, 11));
    EXPECT_EQ(symbols[4]["children"][0]["name"], "if BIG_MAP");
    // A definition selects the name it defines.
    EXPECT_EQ(symbols[0]["selectionRange"], Range(0, 7, 0, 17));
    EXPECT_EQ(symbols[1]["selectionRange"], Range(1, 8, 1, 15));

    const json folds = lsp.Call("textDocument/foldingRange", {{"textDocument", {{"uri", kUri}}}});
    EXPECT_THAT(folds, Contains(json{{"startLine", 6}, {"endLine", 9}}));
    EXPECT_THAT(folds, Contains(json{{"startLine", 10}, {"endLine", 11}, {"kind", "comment"}}));
    EXPECT_THAT(folds, Contains(json{{"startLine", 13}, {"endLine", 16}}));

    const json tokens = lsp.Call("textDocument/semanticTokens/full", {{"textDocument", {{"uri", kUri}}}});
    const std::vector<std::uint32_t> data = tokens["data"];
    // Each token is five numbers: line delta, start, length, type index and modifiers.
    ASSERT_EQ(data.size() % 5, 0u);
    // Decode to (line, column, length, type) and look up a few.
    std::vector<std::array<std::uint32_t, 4>> decoded;
    std::uint32_t line = 0, column = 0;
    for (std::size_t i = 0; i < data.size(); i += 5) {
        line += data[i];
        // A start is relative to the previous token only on the same line: GOLD_COUNT follows
        // #const at delta 0 and start 7, so its column is 0 + 7; on a new line the start is
        // absolute.
        column = data[i] == 0 ? column + data[i + 1] : data[i + 1];
        decoded.push_back({line, column, data[i + 2], data[i + 3]});
    }
    // Type indices are positions in the advertised legend, so reordering the legend changes these
    // numbers.
    const std::array<std::uint32_t, 4> expected[] = {
        {0, 0, 6, 7},  // #const: directive (macro)
        {0, 7, 10, 9},  // GOLD_COUNT: own name (variable)
        {0, 18, 1, 8},  // 7: number
        {2, 0, 14, 1},  // <PLAYER_SETUP>: section (namespace)
        {5, 13, 5, 4},  // GRASS: constant (enumMember)
        {6, 0, 11, 2},  // create_land: command (function)
        {7, 2, 12, 3},  // terrain_type: attribute (property)
        {11, 3, 4, 0},  // "over": comment
        {13, 0, 2, 6},  // if: control word (keyword)
    };
    for (const auto &token : expected) {
        EXPECT_THAT(decoded, Contains(token)) << token[0] << ':' << token[1];
    }
}

TEST(LspServer, DefinitionReferencesAndHighlightsOfOwnNames)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kSample);
    const json definition = lsp.Call("textDocument/definition", At(15, 25));
    ASSERT_EQ(definition.size(), 1u);
    EXPECT_EQ(definition[0]["uri"], kUri);
    // The definition is the name in "#const GOLD_COUNT 7", not the whole line.
    EXPECT_EQ(definition[0]["range"], Range(0, 7, 0, 17));

    json params = At(0, 10);
    params["context"] = {{"includeDeclaration", true}};
    std::vector<json> ranges;
    for (const json &location : lsp.Call("textDocument/references", params)) {
        ranges.push_back(location["range"]);
    }
    EXPECT_EQ(ranges, (std::vector<json>{Range(0, 7, 0, 17), Range(8, 15, 8, 25), Range(15, 22, 15, 32)}));
    params["context"]["includeDeclaration"] = false;
    EXPECT_EQ(lsp.Call("textDocument/references", params).size(), 2u);

    // On BIG_MAP in "if BIG_MAP": the #define is kind 3 (Write) and the condition's use kind 2
    // (Read).
    const json highlights = lsp.Call("textDocument/documentHighlight", At(13, 4));
    ASSERT_EQ(highlights.size(), 2u);
    EXPECT_EQ(highlights[0]["range"], Range(1, 8, 1, 15));
    EXPECT_EQ(highlights[0]["kind"], 3);
    EXPECT_EQ(highlights[1]["range"], Range(13, 3, 13, 10));
    EXPECT_EQ(highlights[1]["kind"], 2);
    EXPECT_TRUE(lsp.Call("textDocument/definition", At(6, 3)).empty()) << "a command is no own name";
}

TEST(LspServer, PositionsCountUtf16UnitsOnLinesWithBytesAbove127)
{
    LspProcess lsp;
    lsp.Initialize();
    // "é" and "€" are one byte in the script and one UTF-16 unit; "😀" is
    // outside the code page (stored as "??") and two units.
    Open(lsp, "#const GOLD_COUNT 7\n<LAND_GENERATION>\n/* \u00E9\u20AC\U0001F600 */ base_terrain GRAS\n");
    auto published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    ASSERT_EQ((*published)["params"]["diagnostics"].size(), 1u);
    EXPECT_EQ((*published)["params"]["diagnostics"][0]["range"], Range(2, 24, 2, 28));
    EXPECT_EQ(lsp.Call("textDocument/hover", At(2, 14))["range"], Range(2, 11, 2, 23));

    // Typing after the wide characters lands where the client put it.
    lsp.Notify("textDocument/didChange", Change(2, Range(2, 28, 2, 28), "S"));
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_TRUE((*published)["params"]["diagnostics"].empty()) << published->dump();

    // Script bytes above 127 come back as the same characters.
    lsp.Notify("textDocument/didChange", Change(3, Range(2, 29, 2, 29), "\u00C9"));
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_THAT((*published)["params"]["diagnostics"][0]["message"].get<std::string>(),
                ::testing::HasSubstr("GRASS\u00C9"));
    // "É" inserted at 29 makes GRASSÉ, six units from 24 to 30.
    EXPECT_EQ((*published)["params"]["diagnostics"][0]["range"], Range(2, 24, 2, 30));
}

TEST(LspServer, TheEditionComesFromTheOptionsAndTheConfiguration)
{
    LspProcess lsp;
    lsp.Initialize({{"edition", "classic"}});
    Open(lsp, "<PLAYER_SETUP>\ngrouped_by_team\n");
    auto published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_EQ(Codes(*published), (std::vector<std::string>{"newer-than-edition"}));
    EXPECT_THAT(Labels(lsp.Call("textDocument/completion", At(2, 0))), Not(Contains("grouped_by_team")));

    // Settings under the "mapsmith" key switch the edition, and the open script is checked again.
    lsp.Notify("workspace/didChangeConfiguration", {{"settings", {{"mapsmith", {{"edition", "current"}}}}}});
    published = lsp.Diagnostics(kUri);
    ASSERT_TRUE(published);
    EXPECT_TRUE((*published)["params"]["diagnostics"].empty());
    EXPECT_THAT(Labels(lsp.Call("textDocument/completion", At(2, 0))), Contains("grouped_by_team"));

    lsp.Notify("workspace/didChangeConfiguration", {{"settings", {{"edition", "newest"}}}});
    // An unknown edition name brings a warning, type 2, quoting the name; completion still offers
    // grouped_by_team afterwards.
    const auto warning = lsp.WaitFor([](const json &m) { return m.value("method", "") == "window/showMessage"; });
    ASSERT_TRUE(warning);
    EXPECT_EQ((*warning)["params"]["type"], 2);
    EXPECT_THAT((*warning)["params"]["message"].get<std::string>(), ::testing::HasSubstr("\"newest\""));
    EXPECT_THAT(Labels(lsp.Call("textDocument/completion", At(2, 0))), Contains("grouped_by_team"));
}

TEST(LspServer, AnswersOrSkipsBrokenInputAndKeepsServing)
{
    LspProcess lsp;
    lsp.Initialize();
    lsp.SendRaw("this is no header\r\n\r\n");
    // A line that is not a header is answered with -32700, a parse error; so is a 9-byte body that
    // is not whole JSON.
    EXPECT_EQ(ErrorCode(lsp.Read()), -32700);
    lsp.SendRaw("Content-Length: 9\r\n\r\n{\"jsonrpc");
    EXPECT_EQ(ErrorCode(lsp.Read()), -32700);
    lsp.Send(json::array({1, 2}));
    // A JSON array is refused as an invalid request, and a method that is not a string is too,
    // keeping the id 77.
    EXPECT_EQ(ErrorCode(lsp.Read()), -32600);
    lsp.Send({{"jsonrpc", "2.0"}, {"id", 77}, {"method", 5}});
    const auto badMethod = lsp.Read();
    ASSERT_TRUE(badMethod);
    EXPECT_EQ(ErrorCode(badMethod), -32600);
    EXPECT_EQ((*badMethod)["id"], 77);
    // Parameters of the wrong shape, and a document that is not open.
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("textDocument/hover", {{"textDocument", 3}}))), -32602);
    json negative = At(0, 0);
    negative["position"]["line"] = -1;
    Open(lsp, kSample);
    EXPECT_EQ(ErrorCode(lsp.Response(lsp.Request("textDocument/hover", negative))), -32602);
    EXPECT_EQ(ErrorCode(lsp.Response(
                  lsp.Request("textDocument/hover", {{"textDocument", {{"uri", "file:///other.rms"}}}, {"position", Pos(0, 0)}}))),
              -32602);
    // A broken change leaves the text as it was.
    lsp.Notify("textDocument/didChange",
               {{"textDocument", {{"uri", kUri}, {"version", 9}}},
                {"contentChanges", json::array({{{"range", Range(0, 0, 0, 6)}, {"text", "XXX"}}, {{"range", 1}}})}});
    EXPECT_EQ(lsp.Call("textDocument/hover", At(0, 2))["range"], Range(0, 0, 0, 6));

    // A frame cut off by the end of the input ends the server cleanly.
    lsp.SendRaw("Content-Length: 100\r\n\r\n{\"jsonrpc\":");
    lsp.CloseInput();
    EXPECT_EQ(lsp.WaitExit(), 1);
}

TEST(LspServer, CancelledRequestsGetOneAnswerEach)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, kSample);
    // Several requests and their cancels in one write: each request gets
    // exactly one answer, its result or RequestCancelled.
    std::vector<json> batch;
    for (int id = 100; id < 110; ++id) {
        batch.push_back(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "textDocument/documentSymbol"}, {"params", {{"textDocument", {{"uri", kUri}}}}}});
        batch.push_back(json{{"jsonrpc", "2.0"}, {"method", "$/cancelRequest"}, {"params", {{"id", id}}}});
    }
    // Each documentSymbol request is followed by its cancel in the same write.
    lsp.SendTogether(batch);
    std::map<int, int> answers;
    for (int i = 0; i < 10; ++i) {
        const auto message = lsp.WaitFor([](const json &m) { return m.contains("id") && !m.contains("method"); });
        ASSERT_TRUE(message);
        ++answers[(*message)["id"].get<int>()];
        if (message->contains("error")) {
            EXPECT_EQ((*message)["error"]["code"], -32800);
        }
    }
    // Ten reads and ten distinct ids: an id answered twice would leave fewer than ten keys. An
    // error must be -32800, RequestCancelled.
    EXPECT_EQ(answers.size(), 10u);
    // A cancel for nothing pending is ignored.
    lsp.Notify("$/cancelRequest", {{"id", 999}});
    // The cancel for an unknown id leaves the server serving; hover still answers.
    EXPECT_FALSE(lsp.Call("textDocument/hover", At(6, 3)).is_null());
}

// Whether the client stops reading before the script's diagnostics are out
// or after, when only answers from the background thread find it gone.
TEST(LspServer, EndsWhenTheClientStopsReading)
{
    for (const bool afterDiagnostics : {false, true}) {
        SCOPED_TRACE(afterDiagnostics ? "after the diagnostics" : "at once");
        LspProcess lsp;
        lsp.Initialize();
        Open(lsp, kSample);
        if (afterDiagnostics) {
            ASSERT_TRUE(lsp.WaitFor(
                [](const json &m) { return m.value("method", "") == "textDocument/publishDiagnostics"; }));
        }
        // The server's output pipe is closed, and the 50 requests give it replies to write into
        // it, so it ends with 1.
        lsp.CloseOutput();
        for (int i = 0; i < 50; ++i) {
            lsp.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
        }
        EXPECT_EQ(lsp.WaitExit(), 1);
    }
}

TEST(LspServer, PrintsItsVersionAndRefusesUnknownOptions)
{
    // MAPSMITH_BUILD_DIR supplies the built binary's directory; --version prints one line and
    // exits with status 0.
    std::FILE *out = popen((std::string(MAPSMITH_BUILD_DIR) + "/mapsmith-lsp --version").c_str(), "r");
    ASSERT_NE(out, nullptr);
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
    EXPECT_EQ(pclose(out), 0);
    EXPECT_THAT(std::string(line), ::testing::MatchesRegex("mapsmith-lsp [0-9.]+\n"));

    // An unknown option ends the server at once with code 2, before any message is read.
    LspProcess bad({"--frobnicate"});
    EXPECT_EQ(bad.WaitExit(), 2);
}

}  // namespace
