#pragma once

#include "language/Edition.h"
#include "language/Lexer.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rms {

// The edition a script names for itself, over the one the user chose: a
// comment "/* mapsmith: edition=classic */" among the comments that open the
// script, before its first word of code. The words must stand apart as
// shown; the edition is one of classic, remaster, patch or current.
struct EditionComment {
    std::optional<Edition> edition;  // the edition named, when it is one
    // The "edition=..." word of the comment, when there is such a comment
    // (also when it names no edition), or -1.
    std::int64_t token = -1;

    static EditionComment Find(std::string_view script, const LexResult &lex);
    // The edition the script is to be read for: its own, or `chosen`.
    static Edition For(std::string_view script, const LexResult &lex, Edition chosen);
};

}  // namespace rms
