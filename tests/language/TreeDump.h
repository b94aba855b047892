#pragma once

#include "language/SyntaxTree.h"

#include <string>

namespace rms {

// A compact text form of a tree for comparing in tests:
// Kind:word[arg arg](children), with "{" / "}" marks where a block's braces
// were found and "!" where a closing word was never found.
std::string DumpTree(std::string_view script, const SyntaxTree &tree);

}  // namespace rms
