// Formatting requests to the real server, as a table over one small script.

#include "tests/lsp/LspProcess.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// The document for every formatting test; its text always comes from didOpen.
const std::string kUri = "file:///tmp/format.rms";

// CR LF line ends, a byte above 127 (é, sent as UTF-8) and trailing blanks.
const std::string kScript =
    "<LAND_GENERATION>\r\n"  // 0
    "create_land {\r\n"  // 1
    "terrain_type GRASS  \r\n"  // 2
    "if \xc3\xa9t\xc3\xa9\r\n"  // 3
    "land_percent 5 land_id 1\r\n"  // 4
    "endif\r\n"  // 5
    "}\r\n";  // 6

// Zero-based protocol position.
json Pos(int line, int character)
{
    return {{"line", line}, {"character", character}};
}

// The byte offset of a protocol position in UTF-8 text: characters count in
// UTF-16 code units; lines end at CR LF, LF or a lone CR.
std::size_t Offset(const std::string &text, const json &position)
{
    std::size_t at = 0;
    // Steps past line breaks until the wanted number has been passed; a CR followed by LF counts
    // once, at the LF.
    for (int line = position["line"]; line > 0 && at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
            --line;
    }
    for (int units = position["character"]; units > 0 && at < text.size(); --units) {
        const auto lead = static_cast<unsigned char>(text[at]);
        at += lead < 0x80 ? 1 : lead < 0xE0 ? 2
                            : lead < 0xF0   ? 3
                                            : 4;
    }
    return at;
}

std::string Apply(std::string text, const json &edits)
{
    // From the last edit to the first, so that earlier offsets stay right.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
        const std::size_t begin = Offset(text, (*edit)["range"]["start"]);
        const std::size_t end = Offset(text, (*edit)["range"]["end"]);
        text.replace(begin, end - begin, (*edit)["newText"].get<std::string>());
    }
    return text;
}

// One parameterized case; name becomes the test name's suffix, so each must be unique and usable
// as an identifier.
struct FormattingCase {
    const char *name;
    std::string method;
    json extra;  // options and range
    std::string formatted;
    int firstLine;  // where the one edit starts
};

class LspFormatting : public ::testing::TestWithParam<FormattingCase> { };

TEST_P(LspFormatting, AnswersWithOneEditThatGivesTheFormattedScript)
{
    // The server must answer with a single edit; applied to kScript it must give the formatted
    // text, and its start line shows how much of the script it spans.
    const FormattingCase &c = GetParam();
    LspProcess lsp;
    lsp.Initialize();
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", kScript}}}});
    // extra holds options and, for range requests, the range; the document is added to it.
    json params = c.extra;
    params["textDocument"] = {{"uri", kUri}};
    const json edits = lsp.Call(c.method, params);
    ASSERT_TRUE(edits.is_array()) << edits;
    ASSERT_EQ(edits.size(), 1u) << edits;
    EXPECT_EQ(edits[0]["range"]["start"]["line"], c.firstLine);
    EXPECT_EQ(Apply(kScript, edits), c.formatted);
}

// Two spaces per level, or one tab per level whatever tabSize says.
const json kSpaces = {{"options", {{"tabSize", 2}, {"insertSpaces", true}}}};
const json kTabs = {{"options", {{"tabSize", 8}, {"insertSpaces", false}}}};

INSTANTIATE_TEST_SUITE_P(
    Server, LspFormatting,
    ::testing::Values(
        FormattingCase{"WholeScriptWithSpaces", "textDocument/formatting", kSpaces,
                       "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type GRASS\r\n  if \xc3\xa9t\xc3\xa9\r\n    "
                       "land_percent 5 land_id 1\r\n  endif\r\n}\r\n",
                       2},
        FormattingCase{"WholeScriptWithTabs", "textDocument/formatting", kTabs,
                       "<LAND_GENERATION>\r\ncreate_land {\r\n\tterrain_type GRASS\r\n\tif \xc3\xa9t\xc3\xa9\r\n\t\t"
                       "land_percent 5 land_id 1\r\n\tendif\r\n}\r\n",
                       2},
        FormattingCase{"RangeTakesWholeLines", "textDocument/rangeFormatting", {{"options", {{"tabSize", 4}, {"insertSpaces", true}}}, {"range", {{"start", Pos(3, 2)}, {"end", Pos(5, 0)}}}}, "<LAND_GENERATION>\r\ncreate_land {\r\nterrain_type GRASS  \r\n    if \xc3\xa9t\xc3\xa9\r\n        "
                                                                                                                                                                                               "land_percent 5 land_id 1\r\nendif\r\n}\r\n",
                       3},
        FormattingCase{"RangeBackwardsOnOneLine", "textDocument/rangeFormatting", {{"options", {{"tabSize", 2}, {"insertSpaces", true}}}, {"range", {{"start", Pos(2, 9)}, {"end", Pos(2, 3)}}}}, "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type GRASS\r\nif \xc3\xa9t\xc3\xa9\r\n"
                                                                                                                                                                                                  "land_percent 5 land_id 1\r\nendif\r\n}\r\n",
                       2}),
    [](const auto &info) { return std::string(info.param.name); });

// A tidy script needs no edit; the setting onePerLine splits statements; a
// script the formatter refuses is answered with an error that says why.
TEST(LspFormattingSettings, TidyScriptsSplitStatementsAndRefusals)
{
    LspProcess lsp;
    lsp.Initialize({{"onePerLine", true}});
    lsp.Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", kUri}, {"languageId", "rms"}, {"version", 1}, {"text", kScript}}}});
    json params = kSpaces;
    params["textDocument"] = {{"uri", kUri}};
    const std::string split = Apply(kScript, lsp.Call("textDocument/formatting", params));
    EXPECT_EQ(split, "<LAND_GENERATION>\r\ncreate_land {\r\n  terrain_type GRASS\r\n  if \xc3\xa9t\xc3\xa9\r\n    "
                     "land_percent 5\r\n    land_id 1\r\n  endif\r\n}\r\n");

    // A change without a range replaces the whole text with the formatted script; formatting it
    // again must give an empty array, not null.
    lsp.Notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                                          {"contentChanges", json::array({{{"text", split}}})}});
    EXPECT_EQ(lsp.Call("textDocument/formatting", params), json::array());

    // The block comment opened on the second line never closes.
    lsp.Notify("textDocument/didChange",
               {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                {"contentChanges", json::array({{{"text", "create_land {\n/* open\n}\n"}}})}});
    const int id = lsp.Request("textDocument/formatting", params);
    const std::optional<json> response = lsp.Response(id);
    ASSERT_TRUE(response);
    // -32803 is the protocol's RequestFailed code; the message counts lines from one, naming the
    // line where the comment opens.
    EXPECT_EQ((*response)["error"]["code"], -32803);
    EXPECT_EQ((*response)["error"]["message"],
              "Line 2: this comment never closes, so the game ignores the rest of the script; close it with a "
              "free-standing */ and format again");
}

}  // namespace
