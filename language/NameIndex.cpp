#include "language/NameIndex.h"

#include "language/WordBytes.h"

#include <algorithm>

namespace rms {

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    return true;
}

NameIndex::NameIndex()
{
    const std::size_t total = tables::Sections().size() + tables::Commands().size() + tables::Attributes().size()
                              + tables::Constants().size() + tables::Labels().size() + tables::Keywords().size();
    std::uint32_t capacity = 16;
    while (capacity < total * 4)
        capacity *= 2;
    m_slots.assign(capacity, Slot{});
    m_mask = capacity - 1;
    m_entries.reserve(total);  // entries are handed out by pointer: no reallocation
    for (const SectionInfo &s : tables::Sections())
        Insert(s.name).section = &s;
    for (const CommandInfo &c : tables::Commands())
        Insert(c.name).command = &c;
    for (const AttributeInfo &a : tables::Attributes())
        Insert(a.name).attribute = &a;
    for (const ConstantInfo &c : tables::Constants())
        Insert(c.name).constant = &c;
    for (const LabelInfo &l : tables::Labels())
        Insert(l.name).label = &l;
    for (const KeywordInfo &k : tables::Keywords())
        Insert(k.name).keyword = &k;
    for (NameEntry &e : m_entries)
        e.startsStatement = e.section || e.command || e.attribute || (e.keyword && e.keyword->name != "rnd");
}

namespace {

    constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

    // FoldCase on eight bytes at once: adds 0x20 to each byte from 'A' to 'Z'.
    // No sum carries into the next byte, as the high bits are masked first.
    std::uint64_t FoldEight(std::uint64_t bytes)
    {
        const std::uint64_t low = bytes & ~kHighBits;
        const std::uint64_t atLeastA = low + (0x80 - 'A') * kEveryByte;
        const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kEveryByte;
        const std::uint64_t capitals = atLeastA & ~aboveZ & ~bytes & kHighBits;
        return bytes | (capitals >> 2);
    }

    std::uint64_t Mix(std::uint64_t hash, std::uint64_t bytes)
    {
        hash = (hash ^ FoldEight(bytes)) * 0xff51afd7ed558ccdull;
        return hash ^ (hash >> 32);
    }

    // The index's own hash, of the length and the first and last eight
    // bytes with case folded: two steps that do not wait on each other,
    // where FoldedNameHash takes one step after another per eight bytes.
    // Names that share all three only probe further; as the index's names
    // are fixed, no script can make that costly (the script's own names,
    // which it can choose, go to a WordTable and the full hash).
    std::uint32_t IndexHash(std::string_view name)
    {
        const std::size_t size = name.size();
        const std::uint64_t head = size >= 8 ? Load8(name.data()) : LoadShort(name.data(), size);
        const std::uint64_t tail = size >= 8 ? Load8(name.data() + size - 8) : head;
        const std::uint64_t hash = Mix(size * 0x9e3779b97f4a7c15ull, head) ^ (FoldEight(tail) * 0xc4ceb9fe1a85ec53ull);
        return static_cast<std::uint32_t>(hash ^ (hash >> 29));
    }

}  // namespace

std::uint32_t FoldedNameHash(std::string_view name)
{
    // Eight bytes per step: the parser hashes every statement word, and most
    // are long ("create_object", "number_of_objects").
    std::uint64_t hash = name.size() * 0x9e3779b97f4a7c15ull;
    const char *at = name.data();
    std::size_t left = name.size();
    for (; left >= 8; at += 8, left -= 8)
        hash = Mix(hash, Load8(at));
    if (left > 0)
        hash = Mix(hash, LoadShort(at, left));
    return static_cast<std::uint32_t>(hash);
}

NameEntry &NameIndex::Insert(std::string_view name)
{
    const std::uint32_t hash = IndexHash(name);
    std::uint32_t slot = hash & m_mask;
    while (m_slots[slot].entry != 0) {
        NameEntry &entry = m_entries[m_slots[slot].entry - 1];
        if (entry.name == name)
            return entry;
        slot = (slot + 1) & m_mask;
    }
    m_entries.push_back(NameEntry{name});
    m_slots[slot] = {hash, static_cast<std::uint32_t>(m_entries.size())};
    m_filter.Add(name);
    return m_entries.back();
}

namespace {

    // Names are short: eight bytes at a time beats a call to memcmp.
    bool SameBytes(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        std::size_t i = 0;
        for (; i + 8 <= a.size(); i += 8)
            if (Load8(a.data() + i) != Load8(b.data() + i))
                return false;
        return i == a.size() || LoadShort(a.data() + i, a.size() - i) == LoadShort(b.data() + i, b.size() - i);
    }

}  // namespace

const NameEntry *NameIndex::Find(std::string_view name) const
{
    if (!m_filter.MayHold(name))
        return nullptr;
    const std::uint32_t hash = IndexHash(name);
    for (std::uint32_t slot = hash & m_mask; m_slots[slot].entry != 0; slot = (slot + 1) & m_mask) {
        if (m_slots[slot].hash != hash)
            continue;
        const NameEntry &entry = m_entries[m_slots[slot].entry - 1];
        if (SameBytes(entry.name, name))
            return &entry;
    }
    return nullptr;
}

const NameEntry *NameIndex::FindOtherCase(std::string_view name) const
{
    if (!m_filter.MayHold(name))
        return nullptr;
    const std::uint32_t hash = IndexHash(name);
    for (std::uint32_t slot = hash & m_mask; m_slots[slot].entry != 0; slot = (slot + 1) & m_mask) {
        if (m_slots[slot].hash != hash)
            continue;
        const NameEntry &entry = m_entries[m_slots[slot].entry - 1];
        if (entry.name != name && EqualIgnoringCase(entry.name, name))
            return &entry;
    }
    return nullptr;
}

}  // namespace rms
