#include "language/NameIndex.h"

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

const NameIndex &NameIndex::Instance()
{
    static const NameIndex index;
    return index;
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
}

std::uint32_t NameIndex::Hash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a over the folded bytes
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(FoldCase(c));
        hash *= 16777619u;
    }
    return hash;
}

bool NameIndex::MayHold(std::string_view name) const
{
    if (name.empty())
        return false;
    const std::uint64_t lengthBit = std::uint64_t{1} << std::min<std::size_t>(name.size(), 63);
    return (m_lengthsByFirstByte[static_cast<unsigned char>(FoldCase(name[0]))] & lengthBit) != 0;
}

NameEntry &NameIndex::Insert(std::string_view name)
{
    const std::uint32_t hash = Hash(name);
    std::uint32_t slot = hash & m_mask;
    while (m_slots[slot].entry != 0) {
        NameEntry &entry = m_entries[m_slots[slot].entry - 1];
        if (entry.name == name)
            return entry;
        slot = (slot + 1) & m_mask;
    }
    m_entries.push_back(NameEntry{name});
    m_slots[slot] = {hash, static_cast<std::uint32_t>(m_entries.size())};
    m_lengthsByFirstByte[static_cast<unsigned char>(FoldCase(name[0]))] |= std::uint64_t{1}
                                                                           << std::min<std::size_t>(name.size(), 63);
    return m_entries.back();
}

namespace {

    // Names are short: a plain loop beats a call to memcmp.
    bool SameBytes(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

}  // namespace

const NameEntry *NameIndex::Find(std::string_view name) const
{
    if (!MayHold(name))
        return nullptr;
    const std::uint32_t hash = Hash(name);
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
    if (!MayHold(name))
        return nullptr;
    const std::uint32_t hash = Hash(name);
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
