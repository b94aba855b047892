#pragma once

#include "language/NameIndex.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// Exact lookups of a script's own names (#define, #const, object groups),
// each with a number. The parser and the checker look up every argument
// word: the filter answers most without hashing, and the hash reads eight
// bytes at a time. Names are views: the text they point into must outlive
// the table.
class WordTable {
public:
    // The name's value; a name not there yet is added with `value`.
    std::uint32_t &Insert(std::string_view name, std::uint32_t value);
    // The name's value, or null.
    const std::uint32_t *Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

private:
    struct Slot {
        std::string_view name;  // empty: a free slot (names never are)
        std::uint32_t hash = 0;
        std::uint32_t value = 0;
    };

    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    NameFilter m_filter;
};

}  // namespace rms
