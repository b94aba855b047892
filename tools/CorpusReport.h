#pragma once

#include "language/Diagnostic.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// mapsmith-check --format=report: what a folder of scripts gives, per
// diagnostic code: how often, in how many files, and one example line, so
// that a change of a rule can be judged on many real scripts at once.
class CorpusReport {
public:
    // Files are added one after the other, each once.
    void Add(std::string_view file, std::string_view script, const std::vector<rms::Diagnostic> &diagnostics,
             bool warningsAsErrors, bool quiet);
    void AddUnreadable() { ++m_unreadable; }
    // The table, errors first, then by the number of files.
    std::string Text() const;

private:
    struct Row {
        std::size_t count = 0;
        std::size_t files = 0;
        std::size_t lastFile = 0;  // the file that was counted last, from 1
        std::string example;  // "FILE:LINE: MESSAGE"
    };
    std::map<std::pair<rms::Severity, std::string>, Row> m_rows;
    std::size_t m_files = 0;
    std::size_t m_filesWithErrors = 0;
    std::size_t m_unreadable = 0;
};
