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
    GluedSectionHeader,
    StrayCommentClose,
    SlashLine,
    SlashLineRuns,
    UnknownName,
    UnknownNameSuggestion,
    UnlistedEffectName,
    MaybeIncludedName,
    WrongCase,
    MisplacedName,
    StrayValue,
    StrayPunctuation,
    AliasInBlock,
    CommandInBlock,
    WordBeforeBlock,
    NoSection,
    PlayerSetupBeforeSection,
    WrongSection,
    PlayerSetupElsewhere,
    AttributeOutsideBlock,
    AttributeNotForCommand,
    MissingArgument,
    NumberForConstant,
    NumberForOtherConstant,
    NotANumber,
    NotAWholeNumber,
    UnclosedParenthesis,
    GluedOperator,
    NestedParentheses,
    RndInExpression,
    MissingOperand,
    MissingOperator,
    SplitRnd,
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
    ChanceCut,
    ChanceNeverChosen,
    ChancesUnder99,
    NestedRandom,
    UndefinedLabel,
    UndefinedLabelWithInclude,
    ConstRedefined,
    TooNew,
    Removed,
    IncludeInCustomMap,
    IncludeUndocumented,
    NoEffect,
    OutOfRange,
    CrashValue,
    CrashValueBefore,
    OffMapCrash,
    OffMapMayCrash,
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
