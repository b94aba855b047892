#pragma once

#include "language/Checker.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

// One of the script's own names, with what help and completion need of it.
struct OwnName {
    std::string name;
    DefinitionKind kind = DefinitionKind::Define;
    std::uint32_t begin = 0;  // the first byte of the directive that defines it
    std::uint32_t line = 0;  // the line of the name, from 1
    std::string statement;  // the directive as written: "#const GOLD_COUNT 7"
    std::string signature;  // the directive with single spaces, as help shows it
};

// What an editor keeps of an analysis until the next one: the diagnostics,
// the script's own names and where the section in force changes. The
// analysis itself (text, tokens, tree) takes several times the script's
// size; this takes a few kilobytes for a script of any size.
struct AnalysisSummary {
    // A run of top-level statements with the same section in force: it
    // starts at `begin`; `section` indexes tables::Sections(), or is kNone.
    struct SectionRun {
        std::uint32_t begin = 0;
        std::uint32_t section = kNone;
    };

    std::vector<Diagnostic> diagnostics;  // ordered by position
    std::vector<OwnName> ownNames;  // in script order
    std::vector<SectionRun> sections;  // in script order

    static AnalysisSummary Of(Analysis analysis);

    // The name of the section in force at the byte, "" before any.
    std::string_view SectionAt(std::uint32_t offset) const;
    // The first definition of one of the script's own names, or nullptr.
    const OwnName *FindOwnName(std::string_view name) const;
};

}  // namespace rms
