#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace rms {

// ASCII-only case folding, as the game's names are ASCII.
inline char FoldCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Which (ASCII-folded) first bytes and lengths a set of names has: a word
// that matches none of them is not in the set, and costs no hashing. Most
// words of a script are numbers or names of another set.
class NameFilter {
public:
    void Add(std::string_view name) { m_lengths[FirstByte(name)] |= LengthBit(name); }
    bool MayHold(std::string_view name) const
    {
        return !name.empty() && (m_lengths[FirstByte(name)] & LengthBit(name)) != 0;
    }

private:
    static unsigned char FirstByte(std::string_view name) { return static_cast<unsigned char>(FoldCase(name[0])); }
    // Bit n: a name of length n (63: longer).
    static std::uint64_t LengthBit(std::string_view name)
    {
        return std::uint64_t{1} << std::min<std::size_t>(name.size(), 63);
    }

    std::array<std::uint64_t, 256> m_lengths{};
};

}  // namespace rms
