/*
 * Tests an incremental scanner that reports a JSON body's deepest nesting, where its first
 * complete value ends and the id of a top-level object, and the decoder that uses it to refuse
 * over-deep messages before full parsing. Each scan case is checked both when fed whole and when
 * fed one byte per Feed call, so the state carried between calls must give the same answers. The
 * decoder checks also cover the error code and id it recovers from refused or broken input, and
 * the bytes it hands back after the value.
 */
#include "lsp/JsonScan.h"
#include "lsp/MessageDecoder.h"

#include <gtest/gtest.h>

using lsp::JsonScan;
using lsp::MessageDecoder;
using nlohmann::json;

TEST(JsonScan, MeasuresDepthFindsTheValueEndAndTheTopLevelId)
{
    struct Case {
        std::string body;
        std::size_t depth;
        std::optional<std::size_t> end;
        json id;
    };
    // An id nested in params, an object or fractional id, a key that only begins with "id" and a
    // top-level array all give a null id, and braces inside strings don't count toward depth. The
    // end is the offset just past the closing brace, 38 for the 38-byte first body; it stays empty
    // when the value never closes or is a bare string.
    const Case cases[] = {
        {R"({"jsonrpc":"2.0","id":12,"method":"m"})", 1, 38, 12},
        {R"({"method":"m","params":{"id":3,"x":[[1]]},"id":"a\"b"})", 4, 54, "a\"b"},
        {R"({ "id" : -7 , "params" : "}{][" })", 1, 33, -7},
        {R"({"params":{"id":3}})", 2, 19, nullptr},
        {R"({"id":{"x":1}})", 2, 14, nullptr},
        {R"({"id":1.5})", 1, 10, nullptr},
        {R"({"ids":1,"i":2})", 1, 15, nullptr},
        {R"([{"id":1}])", 2, 10, nullptr},
        {R"({"id":4,"m":"x"}Content-Length: 2)", 1, 16, 4},
        {R"({"id":9,"params":[[[)", 4, std::nullopt, 9},
        {"\"not an object\"", 0, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // Fed whole and byte by byte: the pieces must not matter.
        JsonScan whole;
        whole.Feed(c.body);
        JsonScan pieces;
        for (const char ch : c.body) {
            pieces.Feed(std::string_view(&ch, 1));
        }
        for (const JsonScan *scan : {&whole, &pieces}) {
            EXPECT_EQ(scan->MaxDepth(), c.depth);
            EXPECT_EQ(scan->ValueEnd(), c.end);
            EXPECT_EQ(scan->Id(), c.id);
        }
    }
}

TEST(MessageDecoder, RefusesDeepNestingBeforeParsingAndHandsBackWhatFollowsTheValue)
{
    const std::size_t limit = MessageDecoder::kMaxDepth;
    auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };

    // 200000 levels lie far past the limit, yet the id is still read from the prefix although the
    // body is never parsed.
    auto deep = MessageDecoder::Decode(R"({"id":3,"params":)" + nested(200000) + "}");
    EXPECT_FALSE(deep.message);
    EXPECT_EQ(deep.code, lsp::ErrorCode::InvalidRequest);
    EXPECT_EQ(deep.id, 3);

    // The outer object plus kMaxDepth - 1 arrays gives depth exactly kMaxDepth, which is accepted;
    // kMaxDepth arrays give one level more and are refused.
    auto atLimit = MessageDecoder::Decode(R"({"id":3,"params":)" + nested(limit - 1) + "}");
    ASSERT_TRUE(atLimit.message);
    EXPECT_EQ((*atLimit.message)["id"], 3);
    EXPECT_FALSE(MessageDecoder::Decode(R"({"id":3,"params":)" + nested(limit) + "}").message);

    // Bytes after the closing brace, here the start of the next header, come back in rest so the
    // caller can keep them.
    auto overrun = MessageDecoder::Decode("{\"id\":4} \r\nCont");
    ASSERT_TRUE(overrun.message);
    EXPECT_EQ(overrun.rest, " \r\nCont");
    // Whitespace with nothing after it leaves rest empty.
    EXPECT_TRUE(MessageDecoder::Decode("{\"id\":4} \r\n").rest.empty());

    // A body cut off mid-value is a parse error, yet the string id read before the cut is still
    // reported.
    auto broken = MessageDecoder::Decode(R"({"id":"x","method":)");
    EXPECT_FALSE(broken.message);
    EXPECT_EQ(broken.code, lsp::ErrorCode::ParseError);
    EXPECT_EQ(broken.id, "x");
}
