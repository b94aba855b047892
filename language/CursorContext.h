#pragma once

#include "language/LanguageTables.h"
#include "language/SyntaxTree.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rms {

// Where a cursor stands in a parsed script, as completion and call tips need
// it: the word being typed, the statement it belongs to and, in an argument,
// which one. Worked out from the tokens and the tree the parser left behind,
// so it holds for half-typed text too.
struct CursorContext {
    std::uint32_t wordBegin = 0;  // start of the word before the cursor
    std::string_view prefix;  // that word up to the cursor
    bool inComment = false;
    // The last live token before the word, or kNone at the script's start.
    std::uint32_t previousToken = kNone;
    // The statement that token belongs to (the root when none).
    NodeIndex statement = 0;
    // Set when the cursor is on an argument of `statement`: its index and
    // what that statement takes.
    std::optional<std::uint32_t> argument;
    std::span<const ArgSpec> argSpecs;
    // The innermost block command whose braces hold the cursor, or kNone.
    NodeIndex block = kNone;
    // The innermost open if and random block around the cursor, or kNone.
    NodeIndex openIf = kNone;
    NodeIndex openRandom = kNone;
    // The section in force at the cursor (index into tables::Sections()).
    std::uint32_t section = kNone;

    static CursorContext At(std::string_view script, const SyntaxTree &tree, std::uint32_t offset);
};

// What a statement node takes as arguments: its command's, attribute's or
// keyword's argument kinds (empty when unknown).
std::span<const ArgSpec> ArgSpecsOf(const Node &node);

}  // namespace rms
