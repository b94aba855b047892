#pragma once

#include <string>
#include <string_view>
#include <vector>

// The language's names grouped as the language core colours them
// (rms::CategoryOf), for the syntax files of other editors. Every name of
// the tables lands in exactly one group.
struct SyntaxWords {
    std::vector<std::string> sections;
    std::vector<std::string> commands;
    std::vector<std::string> attributes;
    std::vector<std::string> constants;
    std::vector<std::string> labels;
    std::vector<std::string> directives;
    std::vector<std::string> controlWords;  // if ... endif, start_random ... end_random, { }

    static SyntaxWords FromTables();
};

// What the core reads as a number, one whole token: whole and decimal
// numbers, rnd(a,b), and the parts of a math expression. A regular
// expression in the syntax shared by PCRE and GLib.
inline constexpr std::string_view kNumberPattern = R"([-+]?[0-9]+(\.[0-9]+)?|rnd\([^\s]*\)|\([^\s]*|[^\s]*\)|[-+*/%])";

// Text with XML's special characters written as entities.
std::string XmlText(std::string_view text);

// The three files: a KDE syntax-highlighting definition, a GtkSourceView
// language file and a Vim syntax file (its file type detection is fixed).
std::string KateDefinition(const SyntaxWords &words);
std::string GtkSourceLanguage(const SyntaxWords &words);
std::string VimSyntax(const SyntaxWords &words);
