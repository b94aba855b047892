/*
 * Keeps names in an open-addressed table with linear probing over a power-of-two slot vector.
 * Insert grows the table before adding, so free slots always remain and every probe loop stops.
 * Find asks the filter first, which is why Insert adds each new name to it.
 */
#include "language/WordTable.h"

namespace rms {

std::uint32_t &WordTable::Insert(std::string_view name, std::uint32_t value)
{
    // The first insert grows 0 slots to 16; with 16 slots, adding a ninth name gives (8+1)*2 = 18
    // > 16 and doubles the vector to 32.
    if ((m_count + 1) * 2 > m_slots.size())
        Grow();
    const std::uint32_t hash = FoldedNameHash(name);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; !m_slots[slot].name.empty(); slot = (slot + 1) & mask)
        if (m_slots[slot].hash == hash && m_slots[slot].name == name)
            return m_slots[slot].value;
    m_slots[slot] = {name, hash, value};
    ++m_count;
    m_filter.Add(name);
    return m_slots[slot].value;
}

const std::uint32_t *WordTable::Find(std::string_view name) const
{
    if (!m_filter.MayHold(name))
        return nullptr;
    const std::uint32_t hash = FoldedNameHash(name);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; !m_slots[slot].name.empty(); slot = (slot + 1) & mask)
        if (m_slots[slot].hash == hash && m_slots[slot].name == name)
            return &m_slots[slot].value;
    return nullptr;
}

// Doubles the slots (at most half of them are ever used, so probes stay short).
void WordTable::Grow()
{
    std::vector<Slot> old(std::max<std::size_t>(16, m_slots.size() * 2));
    // The swap leaves the new, empty vector in m_slots; entries are placed again from their stored
    // hash, without hashing any name again.
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &entry : old) {
        if (entry.name.empty())
            continue;
        std::size_t slot = entry.hash & mask;
        while (!m_slots[slot].name.empty())
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

}  // namespace rms
