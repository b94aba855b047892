#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// One pass over a message's bytes, fed in pieces, that builds nothing and
// learns what is needed to refuse a message before parsing it and still
// answer it: how deep its JSON nests, where its first value ends and the
// request id at its top level. Parsing and copying JSON recurse once per
// level, so a message is measured before it is parsed.
class JsonScan {
public:
    void Feed(std::string_view bytes);

    std::size_t MaxDepth() const { return m_maxDepth; }
    // One past the last byte of the first complete top-level object or array.
    std::optional<std::size_t> ValueEnd() const { return m_valueEnd; }
    // The top-level "id" when it was a whole number or a string; null otherwise.
    nlohmann::json Id() const;

private:
    enum class Slot : unsigned char {
        Other,  // not at the top level of an object
        Key,  // where a top-level key may begin
        Value,  // after a top-level key's colon
    };
    void Byte(char c, std::size_t at);
    void Capture(char c);

    std::size_t m_offset = 0;
    std::size_t m_depth = 0;
    std::size_t m_maxDepth = 0;
    std::optional<std::size_t> m_valueEnd;
    bool m_inString = false;
    bool m_escape = false;
    bool m_topObject = false;
    Slot m_slot = Slot::Other;
    bool m_readingKey = false;
    std::string m_key;  // the top-level key being read (its first bytes)
    bool m_keyIsId = false;
    bool m_capturing = false;  // reading the id's value
    std::string m_idText;
};

}  // namespace lsp
