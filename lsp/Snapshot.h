#pragma once

#include "language/Checker.h"

#include <memory>
#include <mutex>
#include <string>

namespace lsp {

// One state of a script's text and its parse, shared by the threads that
// answer requests on it: the first that needs the parse makes it, the
// others wait for that one instead of parsing again.
class Snapshot {
public:
    // The parse is made on the first Get().
    explicit Snapshot(std::string text);
    // A full analysis of the text that is there already.
    explicit Snapshot(std::shared_ptr<const rms::Analysis> analysis);

    const rms::Analysis &Get();

private:
    std::once_flag m_once;
    std::string m_text;
    std::shared_ptr<const rms::Analysis> m_analysis;
};

}  // namespace lsp
