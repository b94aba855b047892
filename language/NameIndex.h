#pragma once

#include "language/LanguageTables.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rms {

// Everything the tables know about one name: a word may be, say, both a
// command and an attribute.
struct NameEntry {
    std::string_view name;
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
    static const NameIndex &Instance();

    const NameEntry *Find(std::string_view name) const;
    // A name that equals `name` ignoring ASCII case but differs from it, or null.
    const NameEntry *FindOtherCase(std::string_view name) const;
    const std::vector<NameEntry> &Entries() const { return m_entries; }

private:
    struct Slot {
        std::uint32_t hash = 0;  // of the folded name
        std::uint32_t entry = 0;  // entry index + 1; 0 = empty
    };

    NameIndex();
    NameEntry &Insert(std::string_view name);
    static std::uint32_t Hash(std::string_view name);
    // False when no name of that length starts with that (folded) byte:
    // numbers and most unknown words end here without hashing.
    bool MayHold(std::string_view name) const;

    std::vector<NameEntry> m_entries;
    std::vector<Slot> m_slots;
    std::uint32_t m_mask = 0;
    std::array<std::uint64_t, 256> m_lengthsByFirstByte{};  // bit n: a name of length n (63: longer)
};

// ASCII-only case folding, as the game's names are ASCII.
inline char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace rms
