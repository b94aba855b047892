#pragma once

#include "language/NameIndex.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// The name index's answers for the words of one script, remembered: a
// script repeats a few hundred words thousands of times, and a remembered
// answer is found without touching the index's tables, which the script's
// own data keeps pushing out of the cache. A word is kept by its length
// and its bytes as up to four eight-byte words, so telling one apart takes
// no comparison of strings; longer words go to the index every time.
class NameCache {
public:
    NameCache();

    // The same as NameIndex::Instance().Find(word).
    const NameEntry *Find(std::string_view word);

private:
    static constexpr std::size_t kLongest = 32;

    struct Slot {
        std::uint64_t bytes[kLongest / 8] = {};
        std::size_t size = 0;  // 0: free (no name is empty)
        const NameEntry *entry = nullptr;
    };

    const NameIndex &m_index = NameIndex::Instance();
    std::vector<Slot> m_slots;
};

}  // namespace rms
