#pragma once

#include "language/SyntaxTree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace rms {

// What a token is, for colouring (the editor) and semantic tokens (the
// language server): one set of categories for both.
enum class TokenCategory : std::uint8_t {
    Default,  // unknown or plain words
    Comment,  // comment marks and words inside comments
    SectionHeader,
    Command,
    Attribute,
    Constant,  // a predefined constant
    Label,  // a predefined label
    ControlWord,  // if, elseif, else, endif, start_random, percent_chance, end_random, { }
    Directive,  // #define, #const, #include_drs, ...
    Number,  // whole or decimal number, rnd(a,b), math tokens
    OwnName,  // a name the script defines with #const or #define
    GluedMark,  // a live word glued to a comment mark: shown as a warning
};

// The names a script defines, for quick membership tests while colouring.
class OwnNames {
public:
    static OwnNames FromTree(std::string_view script, const SyntaxTree &tree);
    void Add(std::string_view name);
    bool Contains(std::string_view name) const;

private:
    std::unordered_set<std::string> m_names;
};

// The category of one token from its text and the lexer's kind alone.
TokenCategory CategoryOf(std::string_view text, TokenKind kind, const OwnNames &own);

}  // namespace rms
