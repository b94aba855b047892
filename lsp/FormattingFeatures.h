#pragma once

#include "language/Formatter.h"
#include "lsp/Dispatcher.h"
#include "lsp/DocumentStore.h"

namespace lsp {

// Formatting of a whole script or of the whole lines of a range, with the
// language core's formatter. The client's formatting options choose tabs or
// spaces and the width; the setting onePerLine asks for a line per
// statement. A script the formatter refuses is answered with an error that
// says why, so that the client shows it.
class FormattingFeatures {
public:
    explicit FormattingFeatures(DocumentStore &store);
    void Register(Dispatcher &dispatcher);
    // Reads the formatting part of the client's settings; returns a warning
    // for a value it cannot use, or nothing.
    std::string Configure(const nlohmann::json &options);

private:
    nlohmann::json Format(const nlohmann::json &params, rms::LineSpan lines);

    DocumentStore &m_store;
    rms::StatementBreaks m_breaks = rms::StatementBreaks::Keep;
};

}  // namespace lsp
