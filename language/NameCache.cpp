#include "language/NameCache.h"

#include "language/WordBytes.h"

#include <algorithm>

namespace rms {
namespace {

    constexpr std::size_t kSlots = 512;  // a power of two

}  // namespace

NameCache::NameCache()
    : m_slots(kSlots)
{
}

const NameEntry *NameCache::Find(std::string_view word)
{
    if (!m_index.MayHold(word))
        return nullptr;
    const std::size_t size = word.size();
    if (size > kLongest)
        return m_index.Find(word);
    // Eight-byte words at 0, 8, 16 and 24, the last one moved back to end at
    // the word's end: with the length, they tell every word apart.
    std::uint64_t bytes[kLongest / 8] = {};
    if (size < 8) {
        bytes[0] = LoadShort(word.data(), size);
    } else {
        for (std::size_t i = 0; i * 8 < size; ++i)
            bytes[i] = Load8(word.data() + std::min(i * 8, size - 8));
    }
    // Multiplications that do not wait on each other: the slot's own
    // comparison makes up for a weaker mix.
    const std::uint64_t hash = size * 0x9e3779b97f4a7c15ull ^ bytes[0] * 0xff51afd7ed558ccdull
                               ^ bytes[1] * 0xc4ceb9fe1a85ec53ull ^ bytes[2] * 0x94d049bb133111ebull
                               ^ bytes[3] * 0xbf58476d1ce4e5b9ull;
    Slot &slot = m_slots[(hash >> 40) & (kSlots - 1)];
    if (slot.size == size && std::equal(std::begin(bytes), std::end(bytes), std::begin(slot.bytes)))
        return slot.entry;
    slot.size = size;
    std::copy(std::begin(bytes), std::end(bytes), std::begin(slot.bytes));
    slot.entry = m_index.Find(word);
    return slot.entry;
}

}  // namespace rms
