#pragma once

#include "language/SyntaxTree.h"

#include <cstdint>
#include <vector>

namespace rms {

// How deep each token of a parsed script stands, for indenting: blocks,
// if branches and random blocks add a level, a chance's statements two
// (the chance itself stands one deeper than its start_random).
class TokenLevels {
public:
    // Deep enough for any script a person writes; hostile nesting stops
    // here so that indentation cannot grow the script quadratically.
    static constexpr std::uint32_t kMaxLevel = 64;

    explicit TokenLevels(const SyntaxTree &tree);

    // The level of a line that starts with token t: a statement's word, its
    // block's braces and its closing word at the statement's own level, a
    // continued argument one deeper than its statement, and anything else
    // (comments) at the level of the statements around it.
    std::uint32_t LineLevel(std::uint32_t t) const;
    // Whether token t begins a statement or closes one ("}", "endif",
    // "end_random"): the places where a line may be broken.
    bool StartsStatement(std::uint32_t t) const { return m_levels[t] & kStatementBit; }

private:
    static constexpr std::uint32_t kStatementBit = 0x80000000u;
    static constexpr std::uint32_t kStructuralBit = 0x40000000u;
    static constexpr std::uint32_t kLevelMask = 0x3FFFFFFFu;

    const SyntaxTree &m_tree;
    // Per token: its level, and bits for statement and structural words.
    std::vector<std::uint32_t> m_levels;
};

}  // namespace rms
