/*
 * Recognizes words glued to a comment mark; the exact marks themselves don't count.
 */
#include "language/Token.h"

namespace rms {

bool IsGluedCommentMark(std::string_view word)
{
    if (word == "/*" || word == "*/")
        return false;
    return word.starts_with("/*") || word.ends_with("*/");
}

}  // namespace rms
