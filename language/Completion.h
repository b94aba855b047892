#pragma once

#include "language/Edition.h"
#include "language/SyntaxTree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

enum class CompletionKind : std::uint8_t {
    Section,
    Command,
    Attribute,
    Constant,
    Label,
    Keyword,
    OwnConst,
    OwnDefine,
};

struct CompletionItem {
    std::string label;  // the text to insert
    CompletionKind kind = CompletionKind::Command;
    std::string detail;  // e.g. "create_land { ... }" or "terrain constant"
};

// What fits at a place in the script: at a statement start the commands of
// the current section, the section headers and the directives; inside a
// block the attributes of its command; in an argument the constants of the
// argument's kind and the script's own constants; after if/elseif the labels
// and the script's own #define and #const names. Only names available in the
// edition are offered: the script's own (EditionComment) or else `edition`.
// `prefix` is the part of the word before `offset`.
struct CompletionResult {
    std::uint32_t replaceBegin = 0;  // start of the word being typed
    std::string prefix;
    std::vector<CompletionItem> items;  // sorted by label, filtered by prefix
};

class Completion {
public:
    static CompletionResult At(std::string_view script, const SyntaxTree &tree,
                               std::uint32_t offset, Edition edition);
};

}  // namespace rms
