#include "dist/syntax/SyntaxWords.h"

namespace {

void Keywords(std::string &out, std::string_view group, const std::vector<std::string> &words)
{
    constexpr std::size_t kPerLine = 8;
    for (std::size_t i = 0; i < words.size(); i += kPerLine) {
        out += "syntax keyword " + std::string(group);
        for (std::size_t j = i; j < words.size() && j < i + kPerLine; ++j)
            out += " " + words[j];
        out += "\n";
    }
}

// The number pattern in Vim's very magic form: the same characters, with
// "%" in a class and "(", ")" escaped where they are literal.
constexpr std::string_view kVimNumber = R"([-+]?[0-9]+(\.[0-9]+)?|rnd\(\S*\)|\(\S*|\S*\)|[-+*/%])";

}  // namespace

// Every byte but a space belongs to a word (syntax iskeyword), so a name is
// found only as a whole word; comment marks count only between spaces.
std::string VimSyntax(const SyntaxWords &words)
{
    std::string out =
        "\" Vim syntax file\n"
        "\" Language: random map script (.rms)\n"
        "\" Generated from the language tables of Mapsmith; do not edit.\n"
        "if exists('b:current_syntax')\n"
        "  finish\n"
        "endif\n"
        "syntax case match\n"
        "syntax iskeyword 33-255\n";
    Keywords(out, "rmsSection", words.sections);
    Keywords(out, "rmsCommand", words.commands);
    Keywords(out, "rmsAttribute", words.attributes);
    Keywords(out, "rmsConstant", words.constants);
    Keywords(out, "rmsLabel", words.labels);
    Keywords(out, "rmsDirective", words.directives);
    Keywords(out, "rmsControl", words.controlWords);
    out += "syntax match rmsNumber \"\\v(^|\\s)@<=(" + std::string(kVimNumber) + ")(\\s|$)@=\"\n"
                                                                                 "syntax region rmsComment start=\"\\v(^|\\s)@<=/\\*(\\s|$)@=\" end=\"\\v(^|\\s)@<=\\*/(\\s|$)@=\" "
                                                                                 "contains=rmsComment\n"
                                                                                 "highlight default link rmsComment Comment\n"
                                                                                 "highlight default link rmsSection Structure\n"
                                                                                 "highlight default link rmsCommand Function\n"
                                                                                 "highlight default link rmsAttribute Identifier\n"
                                                                                 "highlight default link rmsConstant Constant\n"
                                                                                 "highlight default link rmsLabel Label\n"
                                                                                 "highlight default link rmsDirective PreProc\n"
                                                                                 "highlight default link rmsControl Conditional\n"
                                                                                 "highlight default link rmsNumber Number\n"
                                                                                 "let b:current_syntax = 'rms'\n";
    return out;
}
