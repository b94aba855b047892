// The language server against broken framing, oversized and deeply nested
// messages, deeply nested scripts and the options clients add, driven
// through its real pipes.

#include "lsp/StructureFeatures.h"
#include "tests/lsp/LspProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

using nlohmann::json;

namespace {

const std::string kUri = "file:///tmp/robust.rms";

std::string Framed(const std::string &body, long lengthError = 0)
{
    return "Content-Length: " + std::to_string(static_cast<long>(body.size()) + lengthError) + "\r\n\r\n" + body;
}

std::string HoverRequest(int id)
{
    return json{{"jsonrpc", "2.0"},
                {"id", id},
                {"method", "textDocument/hover"},
                {"params", {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 2}}}}}}
        .dump();
}

void Open(LspProcess &lsp, const std::string &text)
{
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", text}}}});
}

// The responses to requests, by id, until `count` came or none comes.
std::map<json, json> Responses(LspProcess &lsp, std::size_t count)
{
    std::map<json, json> responses;
    while (responses.size() < count) {
        const auto message = lsp.WaitFor([](const json &m) { return m.contains("id") && !m.contains("method"); });
        if (!message) {
            break;
        }
        responses[(*message)["id"]] = *message;
    }
    return responses;
}

// Nesting of `depth` arrays: "[[[...]]]".
std::string Nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(LspRobustness, FindsTheNextHeaderAfterJunkOrAWrongLength)
{
    struct Case {
        const char *name;
        std::string input;  // three requests with ids 1, 2 and 3, one of them damaged
        std::set<int> answered;  // with a result
        std::set<int> refused;  // with an error carrying the id
    };
    const Case cases[] = {
        {"a stray byte before a header", Framed(HoverRequest(1)) + "x" + Framed(HoverRequest(2)) + Framed(HoverRequest(3)), {1, 2, 3}, {}},
        {"a length one too long", Framed(HoverRequest(1), 1) + Framed(HoverRequest(2)) + Framed(HoverRequest(3)), {1, 2, 3}, {}},
        {"a length forty too long", Framed(HoverRequest(1)) + Framed(HoverRequest(2), 40) + Framed(HoverRequest(3)), {1, 2, 3}, {}},
        {"a length one too short", Framed(HoverRequest(1), -1) + Framed(HoverRequest(2)) + Framed(HoverRequest(3)), {2, 3}, {1}},
        {"junk longer than a header line before a header",
         Framed(HoverRequest(1)) + std::string(10000, 'j') + Framed(HoverRequest(2)) + Framed(HoverRequest(3)),
         {1, 2, 3},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LspProcess lsp;
        lsp.Initialize();
        Open(lsp, "#const GOLD 7\n");
        lsp.SendRaw(c.input);
        // The junk ahead of a header costs nothing more; a trailing request
        // makes the server read past a length that was too long.
        lsp.SendRaw(Framed(HoverRequest(4)));
        const auto responses = Responses(lsp, c.answered.size() + c.refused.size() + 1);
        std::set<int> answered, refused;
        for (const auto &[id, response] : responses) {
            (response.contains("result") ? answered : refused).insert(id.get<int>());
        }
        std::set<int> expected = c.answered;
        expected.insert(4);
        EXPECT_EQ(answered, expected);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(LspRobustness, AnswersAnOversizedRequestWithItsId)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, "#const GOLD 7\n");
    // Over the limit of 256 MiB; the id stands first in one, last in the other.
    const std::string padding((std::size_t{256} << 20) + 10, 'a');
    const std::pair<std::string, std::string> requests[] = {
        {"{\"jsonrpc\":\"2.0\",\"id\":41,\"method\":\"textDocument/hover\",\"params\":{\"pad\":\"", "\"}}"},
        {"{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/hover\",\"params\":{\"pad\":\"", "\",\"id\":7},\"id\":\"big\"}"},
    };
    for (const auto &[head, tail] : requests) {
        lsp.SendRaw("Content-Length: " + std::to_string(head.size() + padding.size() + tail.size()) + "\r\n\r\n");
        lsp.SendRaw(head);
        lsp.SendRaw(padding);
        lsp.SendRaw(tail);
    }
    for (const json &id : {json(41), json("big")}) {
        const auto refused = lsp.WaitFor([](const json &m) { return m.contains("error"); }, std::chrono::seconds(60));
        ASSERT_TRUE(refused);
        EXPECT_EQ((*refused)["id"], id);
        EXPECT_EQ((*refused)["error"]["code"], -32600);
        EXPECT_THAT((*refused)["error"]["message"].get<std::string>(), ::testing::HasSubstr("over the limit"));
    }
    // A script of 64 MiB opens: the limit leaves room for its JSON.
    const std::string filler = "/* " + std::string(1000, 'x') + " */\r\n";
    std::string script = "#const MY_GOLD 7\r\n";
    while (script.size() < (std::size_t{64} << 20)) {
        script += filler;
    }
    Open(lsp, script);
    const int id = lsp.Request("textDocument/hover",
                               {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 8}}}});
    const auto hover = lsp.WaitFor([id](const json &m) { return m.value("id", json()) == id; }, std::chrono::seconds(120));
    ASSERT_TRUE(hover);
    EXPECT_THAT((*hover)["result"]["contents"]["value"].get<std::string>(), ::testing::HasSubstr("#const MY_GOLD 7"));
}

TEST(LspRobustness, RefusesJsonNestedTooDeepAndKeepsServing)
{
    LspProcess lsp;
    lsp.Initialize();
    Open(lsp, "#const GOLD 7\n");
    for (const std::size_t depth : {std::size_t{600}, std::size_t{100000}, std::size_t{2000000}}) {
        SCOPED_TRACE(depth);
        lsp.SendRaw(Framed("{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"textDocument/hover\",\"params\":" + Nested(depth)
                           + "}"));
        const auto refused = lsp.Response(5);
        ASSERT_TRUE(refused);
        EXPECT_EQ((*refused)["error"]["code"], -32600);
        // A notification that deep has no id to answer with.
        lsp.SendRaw(Framed("{\"jsonrpc\":\"2.0\",\"method\":\"x\",\"params\":" + Nested(depth) + "}"));
        const auto notified = lsp.WaitFor([](const json &m) { return m.contains("error"); });
        ASSERT_TRUE(notified);
        EXPECT_TRUE((*notified)["id"].is_null());
        EXPECT_EQ((*notified)["error"]["code"], -32600);
    }
    // Deep, but within the limit: parsed and answered as usual.
    lsp.SendRaw(Framed("{\"jsonrpc\":\"2.0\",\"id\":6,\"method\":\"no/such\",\"params\":" + Nested(500) + "}"));
    const auto answered = lsp.Response(6);
    ASSERT_TRUE(answered);
    EXPECT_EQ((*answered)["error"]["code"], -32601);
    EXPECT_FALSE(lsp.Call("textDocument/hover", {{"textDocument", {{"uri", kUri}}}, {"position", {{"line", 0}, {"character", 8}}}})
                     .is_null());
}

// How many symbols there are, at every level.
std::size_t SymbolCount(const json &symbols)
{
    std::size_t count = 0;
    std::vector<const json *> stack{&symbols};
    while (!stack.empty()) {
        const json *level = stack.back();
        stack.pop_back();
        count += level->size();
        for (const json &symbol : *level) {
            stack.push_back(&symbol["children"]);
        }
    }
    return count;
}

// Depth of the symbols' "children" below the top level.
std::size_t SymbolDepth(const json &symbols)
{
    std::size_t depth = 0;
    const json *level = &symbols;
    while (!level->empty() && !(*level)[0]["children"].empty()) {
        level = &(*level)[0]["children"];
        ++depth;
    }
    return depth;
}

std::string NestedIfs(int depth)
{
    std::string script = "#define A\n<LAND_GENERATION>\n";
    for (int i = 0; i < depth; ++i) {
        script += "if A\n";
    }
    script += "create_land { }\n";
    for (int i = 0; i < depth; ++i) {
        script += "endif\n";
    }
    return script;
}

TEST(LspRobustness, SymbolsAndFoldsOfDeeplyNestedScripts)
{
    LspProcess lsp;
    lsp.Initialize();
    const json params = {{"textDocument", {{"uri", kUri}}}};
    Open(lsp, NestedIfs(8000));
    const json symbols = lsp.Call("textDocument/documentSymbol", params);
    ASSERT_EQ(symbols.size(), 2u);
    // Nested to the server's stated depth; the items below it listed at its last level.
    EXPECT_EQ(SymbolDepth(symbols[1]["children"]), lsp::StructureFeatures::kMaxSymbolDepth - 2);
    EXPECT_GT(SymbolCount(symbols), lsp::StructureFeatures::kMaxSymbolDepth + 2);

    Open(lsp, NestedIfs(50000));
    const json folds = lsp.Call("textDocument/foldingRange", params);
    // The section, and each branch up to the line before its endif.
    EXPECT_EQ(folds.size(), 50001u);
    EXPECT_THAT(folds, ::testing::Contains(json{{"startLine", 1}, {"endLine", 100002}}));
    EXPECT_THAT(folds, ::testing::Contains(json{{"startLine", 2}, {"endLine", 100001}}));
    EXPECT_THAT(folds, ::testing::Contains(json{{"startLine", 50001}, {"endLine", 50002}}));
}

TEST(LspRobustness, AcceptsTheProcessIdThatClientsPass)
{
    for (const auto &args : {std::vector<std::string>{"--stdio", "--clientProcessId=4321"},
                             std::vector<std::string>{"--clientProcessId", "4321"}}) {
        LspProcess lsp({args[0], args[1]});
        EXPECT_EQ(lsp.Initialize()["serverInfo"]["name"], "mapsmith-lsp");
        lsp.Call("shutdown", nullptr);
        lsp.Notify("exit", nullptr);
        EXPECT_EQ(lsp.WaitExit(), 0);
    }
    LspProcess bad({"--clientProcessId=me"});
    EXPECT_EQ(bad.WaitExit(), 2);
}

}  // namespace
