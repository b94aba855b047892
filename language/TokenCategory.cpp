/*
 * Sorts a token into one colouring category by checks in a fixed order: comment tokens first, then
 * glued marks, then the role the name tables give it, then its numeric shape, and last the
 * script's own names. OwnNames collects those names from the tree's #define and #const definitions
 * for that final lookup.
 */
#include "language/TokenCategory.h"

#include "language/NameIndex.h"
#include "language/NumberSyntax.h"

namespace rms {

OwnNames OwnNames::FromTree(std::string_view, const SyntaxTree &tree)
{
    OwnNames names;
    for (const Definition &definition : tree.definitions)
        names.Add(definition.name);
    return names;
}

void OwnNames::Add(std::string_view name)
{
    m_names.emplace(name);
}

bool OwnNames::Contains(std::string_view name) const
{
    return m_names.find(std::string(name)) != m_names.end();
}

TokenCategory CategoryOf(std::string_view text, TokenKind kind, const OwnNames &own)
{
    if (kind != TokenKind::Word)
        return TokenCategory::Comment;
    if (IsGluedCommentMark(text))
        return TokenCategory::GluedMark;
    if (const NameEntry *entry = NameIndex::Instance().Find(text)) {
        if (entry->section)
            return TokenCategory::SectionHeader;
        // Keywords are split by spelling: directives start with '#', and rnd is counted as a
        // number, matching rnd(a,b) in the Number category.
        if (entry->keyword) {
            if (text.starts_with('#'))
                return TokenCategory::Directive;
            if (text == "rnd")
                return TokenCategory::Number;
            return TokenCategory::ControlWord;
        }
        if (entry->command)
            return TokenCategory::Command;
        if (entry->attribute)
            return TokenCategory::Attribute;
        if (entry->constant)
            return TokenCategory::Constant;
        if (entry->label)
            return TokenCategory::Label;
    }
    // Only words with no role in the tables reach here, so a script name that reuses a table name
    // keeps the table's category.
    if (LooksNumeric(text))
        return TokenCategory::Number;
    if (own.Contains(text))
        return TokenCategory::OwnName;
    return TokenCategory::Default;
}

}  // namespace rms
