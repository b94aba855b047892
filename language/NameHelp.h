#pragma once

#include "language/Edition.h"
#include "language/SyntaxTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

struct AnalysisSummary;

// The help text of a known name: "create_land { ... }", its arguments, its
// summary and the edition that brought it in (and removed it).
struct NameHelpText {
    std::string signature;  // e.g. "land_position int int"
    std::string summary;
    std::string edition;  // e.g. "since classic" or "since patch, removed in current"
};

// Call tips while arguments are typed: the statement around `offset` and the
// index of the argument being typed.
struct SignatureHelp {
    NameHelpText help;
    std::vector<std::string> parameters;  // "int", "[int]", "terrain" ...
    std::uint32_t activeParameter = 0;
};

class NameHelp {
public:
    // Help for any known name (section, command, attribute, constant, label,
    // keyword) or for one of the script's own names (its definition line).
    static std::optional<NameHelpText> ForWord(std::string_view script, const SyntaxTree &tree,
                                               std::string_view word);
    // The same from what an editor keeps of the script's latest analysis.
    static std::optional<NameHelpText> ForWord(const AnalysisSummary &summary, std::string_view word);
    static std::optional<SignatureHelp> SignatureAt(std::string_view script,
                                                    const SyntaxTree &tree,
                                                    std::uint32_t offset);

    // One-line signatures as completion shows them: "create_object object { ... }",
    // "land_position int int", "#const name value".
    static std::string Signature(const CommandInfo &command);
    static std::string Signature(const AttributeInfo &attribute);
    static std::string Signature(const KeywordInfo &keyword);
    // The script's own definition as written: "#const GOLD_COUNT 7".
    static std::string Signature(std::string_view script, const SyntaxTree &tree,
                                 const Definition &definition);

private:
    static std::optional<NameHelpText> ForKnownName(std::string_view word);
};

}  // namespace rms
