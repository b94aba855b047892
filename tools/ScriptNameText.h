#pragma once

#include <string>
#include <string_view>
#include <variant>

// NAME as typed is spelled in the locale's encoding; the script's first line
// holds it in the program's 8-bit code page, as the editor's Generate command
// writes it, so that both give byte-identical scripts.

enum class ScriptNameProblem {
    NotInLocaleEncoding,  // bytes that the locale's encoding does not allow
    NotInCodePage,  // a character the 8-bit code page has no byte for
};

// The name in the 8-bit code page. The locale's encoding is that of LC_CTYPE
// (setlocale must have been called); a plain ASCII locale ("C", "POSIX") is
// read as UTF-8, as the editor reads file names.
std::variant<std::string, ScriptNameProblem> ScriptNameText(std::string_view typed);
