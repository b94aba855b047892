#pragma once

#include "language/Diagnostic.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace rms {

// Every diagnostic the checker can give. The code, severity and message of
// each live in one table (DiagnosticCatalog.cpp), so that the wording stays
// consistent and the codes stable.
enum class DiagnosticId : std::uint8_t {
    UnclosedComment,
    GluedCommentMark,
    StrayCommentClose,
    UnknownName,
    UnknownNameSuggestion,
    MaybeIncludedName,
    WrongCase,
    MisplacedName,
    StrayValue,
    NoSection,
    WrongSection,
    AttributeOutsideBlock,
    AttributeNotForCommand,
    MissingArgument,
    NumberForConstant,
    NotANumber,
    NotAWholeNumber,
    UnclosedParenthesis,
    BadRnd,
    DefineWithoutValue,
    MissingBlock,
    UnclosedBlock,
    StrayOpenBrace,
    StrayCloseBrace,
    UnmatchedConditional,
    UnclosedIf,
    ChanceOutsideRandom,
    UnmatchedEndRandom,
    UnclosedRandom,
    ChancesOver100,
    ChancesUnder100,
    NestedRandom,
    UndefinedLabel,
    UndefinedLabelWithInclude,
    ConstRedefined,
    TooNew,
    Removed,
    IncludeInCustomMap,
    OutOfRange,
    CrashValue,
    CliffLengthCrash,
    UnknownEditionComment,
};

struct DiagnosticText {
    DiagnosticId id;
    std::string_view code;
    Severity severity;
    std::string_view format;  // "{0}", "{1}", ... stand for the arguments
};

class DiagnosticCatalog {
public:
    static std::span<const DiagnosticText> All();
    static const DiagnosticText &Text(DiagnosticId id);
    // A diagnostic with the id's code, severity and formatted message.
    static Diagnostic Make(DiagnosticId id, std::uint32_t begin, std::uint32_t end,
                           std::initializer_list<std::string_view> args);
};

}  // namespace rms
