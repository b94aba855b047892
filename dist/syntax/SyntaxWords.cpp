/*
 * Groups the names of the language tables for the generated Kate, GtkSourceView and Vim files, and
 * escapes text for their XML. FromTables passes every name of the six tables through
 * rms::CategoryOf and puts it in the group of its category. Names of any other category are set
 * aside and not returned. Each group is then sorted and cut to one copy of each word, so every
 * file lists its words once, in byte order.
 */
#include "dist/syntax/SyntaxWords.h"

#include "language/LanguageTables.h"
#include "language/TokenCategory.h"

#include <algorithm>

// Only these four characters are replaced, which is enough for element text and double-quoted
// attributes; an apostrophe passes unchanged. For example "a<b" becomes "a&lt;b".
std::string XmlText(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

SyntaxWords SyntaxWords::FromTables()
{
    SyntaxWords words;
    const rms::OwnNames none;
    std::vector<std::string> numbers;  // rnd: coloured by the number pattern
    const auto add = [&](std::string_view name) {
        std::vector<std::string> *group = nullptr;
        // Each name is classified as a lone Word token with the same empty OwnNames, so its group
        // depends on the name alone.
        switch (rms::CategoryOf(name, rms::TokenKind::Word, none)) {
        case rms::TokenCategory::SectionHeader:
            group = &words.sections;
            break;
        case rms::TokenCategory::Command:
            group = &words.commands;
            break;
        case rms::TokenCategory::Attribute:
            group = &words.attributes;
            break;
        case rms::TokenCategory::Constant:
            group = &words.constants;
            break;
        case rms::TokenCategory::Label:
            group = &words.labels;
            break;
        case rms::TokenCategory::Directive:
            group = &words.directives;
            break;
        case rms::TokenCategory::ControlWord:
            group = &words.controlWords;
            break;
        // A name of any other category is kept out of the seven groups, so the syntax files leave
        // it to kNumberPattern.
        default:
            group = &numbers;
            break;
        }
        // A name found in several tables is added once per table; the step after the loops removes
        // the copies.
        group->emplace_back(name);
    };
    for (const auto &entry : rms::tables::Sections())
        add(entry.name);
    for (const auto &entry : rms::tables::Commands())
        add(entry.name);
    for (const auto &entry : rms::tables::Attributes())
        add(entry.name);
    for (const auto &entry : rms::tables::Constants())
        add(entry.name);
    for (const auto &entry : rms::tables::Labels())
        add(entry.name);
    for (const auto &entry : rms::tables::Keywords())
        add(entry.name);
    // std::unique drops only adjacent equals, so the sort must come first: {"if", "else", "if"}
    // sorts to {"else", "if", "if"} and leaves {"else", "if"}.
    for (std::vector<std::string> *group : {&words.sections, &words.commands, &words.attributes, &words.constants,
                                            &words.labels, &words.directives, &words.controlWords}) {
        std::sort(group->begin(), group->end());
        group->erase(std::unique(group->begin(), group->end()), group->end());
    }
    return words;
}
