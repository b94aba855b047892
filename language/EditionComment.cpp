/*
 * Reads an edition setting from the comments that open a script and lets it override the edition
 * the user chose.
 */
#include "language/EditionComment.h"

namespace rms {
namespace {

    constexpr std::string_view kMarker = "mapsmith:";
    constexpr std::string_view kKey = "edition=";

}  // namespace

EditionComment EditionComment::Find(std::string_view script, const LexResult &lex)
{
    const std::vector<Token> &tokens = lex.tokens;
    // Only words inside comments come before the first word of code.
    for (std::size_t t = 0; t + 3 < tokens.size() && tokens[t].kind != TokenKind::Word; ++t) {
        // Needs four tokens in a row: an opening mark, the marker word, a comment word starting
        // with the key, and a closing mark, so any extra word in that comment prevents a match.
        if (tokens[t].kind != TokenKind::CommentOpen || tokens[t + 1].Text(script) != kMarker)
            continue;
        const Token &setting = tokens[t + 2];
        const std::string_view text = setting.Text(script);
        if (setting.kind != TokenKind::CommentWord || !text.starts_with(kKey)
            || tokens[t + 3].kind != TokenKind::CommentClose)
            continue;
        // The text after the key is parsed, so "edition=patch" gives Patch; an unknown name still
        // returns the token index for reporting.
        return {ParseEdition(text.substr(kKey.size())), static_cast<std::int64_t>(t + 2)};
    }
    return {};
}

Edition EditionComment::For(std::string_view script, const LexResult &lex, Edition chosen)
{
    return Find(script, lex).edition.value_or(chosen);
}

}  // namespace rms
