#pragma once

#include "language/LanguageTables.h"
#include "language/NameFilter.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// Everything the tables know about one name: a word may be, say, both a
// command and an attribute.
struct NameEntry {
    std::string_view name;
    // A section, command or attribute, or a keyword other than "rnd": a
    // word that begins a statement. Set once, as the parser asks it of
    // every word; next to the name, so that a lookup and this answer read
    // one cache line.
    bool startsStatement = false;
    const SectionInfo *section = nullptr;
    const CommandInfo *command = nullptr;
    const AttributeInfo *attribute = nullptr;
    const ConstantInfo *constant = nullptr;
    const LabelInfo *label = nullptr;
    const KeywordInfo *keyword = nullptr;
};

// One hash table over every name of every table, built once on first use.
// Slots are placed by the hash of the ASCII-lowercased name, so the same
// probe answers both the exact lookup and the one that ignores case. The
// checker looks up every word of a script, which is why this is not a
// binary search per table.
class NameIndex {
public:
    // Inline: the tree's nodes reach their entries through it.
    static const NameIndex &Instance()
    {
        static const NameIndex index;
        return index;
    }

    const NameEntry *Find(std::string_view name) const;
    // False for most names that are not there, at the cost of one load.
    bool MayHold(std::string_view name) const { return m_filter.MayHold(name); }
    // A name that equals `name` ignoring ASCII case but differs from it, or null.
    const NameEntry *FindOtherCase(std::string_view name) const;
    const std::vector<NameEntry> &Entries() const { return m_entries; }
    // A small number for an entry, so that the tree can keep a lookup in two
    // bytes: 0 for null, else its place in Entries() plus one. The tables
    // hold fewer names than 16 bits count (checked where they are generated).
    std::uint16_t Number(const NameEntry *entry) const
    {
        return entry ? static_cast<std::uint16_t>(entry - m_entries.data() + 1) : 0;
    }
    const NameEntry *ByNumber(std::uint16_t number) const
    {
        return number == 0 ? nullptr : &m_entries[number - 1];
    }

private:
    struct Slot {
        std::uint32_t hash = 0;  // of the folded name
        std::uint32_t entry = 0;  // entry index + 1; 0 = empty
    };

    NameIndex();
    NameEntry &Insert(std::string_view name);

    std::vector<NameEntry> m_entries;
    std::vector<Slot> m_slots;
    std::uint32_t m_mask = 0;
    // Numbers and most unknown words end at this filter without hashing.
    NameFilter m_filter;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b);
// A hash of the name with ASCII case folded: equal for names that differ
// only in case.
std::uint32_t FoldedNameHash(std::string_view name);

}  // namespace rms
