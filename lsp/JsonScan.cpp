/*
 * Scans a JSON message a chunk at a time, across Feed calls, without building it. Byte tracks
 * strings and escapes, nesting depth and whether a top-level object's key or value is being read.
 * With that it captures the raw text of a top-level "id" value and records the offset just past
 * where the first top-level object or array closes. m_offset keeps that offset counting from the
 * start of the message. Id parses the captured text and keeps only an integer or a string.
 */
#include "lsp/JsonScan.h"

namespace lsp {
namespace {

    // Longer than any id a client sends; a longer one is not read.
    constexpr std::size_t kMaxIdText = 128;

}  // namespace

void JsonScan::Feed(std::string_view bytes)
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *p = begin;
    while (p < end) {
        // Bytes inside a string can be skipped fast only when no key is being read and no id
        // captured.
        if (m_inString && !m_escape && !m_readingKey && !m_capturing) {
            // The bulk of a message is string bytes: skip them quickly.
            while (p < end && *p != '"' && *p != '\\') {
                ++p;
            }
            if (p == end) {
                // A string left open carries over to the next chunk in m_inString.
                break;
            }
        }
        // The offset counts from the start of the message: byte 10 of a chunk that starts at 4096
        // is 4106.
        Byte(*p, m_offset + static_cast<std::size_t>(p - begin));
        ++p;
    }
    m_offset += bytes.size();
}

nlohmann::json JsonScan::Id() const
{
    if (m_idText.empty()) {
        return nullptr;
    }
    nlohmann::json id = nlohmann::json::parse(m_idText, nullptr, false);
    // Parsing without exceptions gives a discarded value for bad or cut-off text; that, true or
    // 1.5 all come back as null.
    return id.is_number_integer() || id.is_string() ? id : nlohmann::json();
}

void JsonScan::Byte(char c, std::size_t at)
{
    if (m_inString) {
        if (m_escape) {
            m_escape = false;
        } else if (c == '\\') {
            m_escape = true;
        } else if (c == '"') {
            m_inString = false;
            if (m_readingKey) {
                m_readingKey = false;
                // With at most three bytes kept, "idx" or "identifier" never equals "id".
                m_keyIsId = m_key == "id";
            }
        }
        if (m_readingKey && m_inString) {
            // Only "id" matters: keep one byte more than it has.
            if (m_key.size() < 3) {
                m_key += c;
            }
        } else if (m_capturing) {
            // Both quotes of a string id are captured, so "abc" is kept with its quotes and parses
            // back as a string.
            Capture(c);
        }
        return;
    }
    switch (c) {
    case '"':
        m_inString = true;
        // Keys are read only at depth 1 in the key slot; strings deeper down are just skipped.
        if (m_depth == 1 && m_slot == Slot::Key) {
            m_readingKey = true;
            m_key.clear();
        } else if (m_capturing) {
            Capture(c);
        }
        return;
    case '{':
    case '[':
        if (m_capturing) {
            m_capturing = false;  // an object or array is no id
            m_idText.clear();
        }
        if (++m_depth > m_maxDepth) {
            m_maxDepth = m_depth;
        }
        if (m_depth == 1) {
            // A top-level array has no keys, so its slot stays Other and no id is looked for.
            m_topObject = c == '{';
            m_slot = m_topObject ? Slot::Key : Slot::Other;
        }
        return;
    case '}':
    case ']':
        if (m_depth == 1) {
            m_capturing = false;
        }
        // Only the first return to depth 0 is recorded: "{}" at offsets 0 and 1 gives 2.
        if (m_depth > 0 && --m_depth == 0 && !m_valueEnd) {
            m_valueEnd = at + 1;
        }
        return;
    case ':':
        if (m_depth == 1 && m_slot == Slot::Key) {
            m_slot = Slot::Value;
            // Capture starts afresh at the colon after an "id" key.
            if (m_keyIsId) {
                m_capturing = true;
                m_idText.clear();
            }
        }
        return;
    case ',':
        if (m_depth == 1) {
            // A comma at depth 1 ends the value and expects a new key.
            m_capturing = false;
            m_keyIsId = false;
            m_slot = m_topObject ? Slot::Key : Slot::Other;
        }
        return;
    case ' ':
    case '\t':
    case '\r':
    case '\n':
        // Whitespace outside strings is never captured, so "id": 42 captures "42".
        return;
    default:
        if (m_capturing) {
            Capture(c);
        }
        return;
    }
}

void JsonScan::Capture(char c)
{
    if (m_idText.size() < kMaxIdText) {
        m_idText += c;
    } else {
        // An over-long id is dropped entirely, so Id returns null for it.
        m_capturing = false;
        m_idText.clear();
    }
}

}  // namespace lsp
