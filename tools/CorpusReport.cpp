/*
 * Gathers the diagnostics of many files into rows keyed by severity and code, then renders them as
 * a text table. Add promotes and filters each diagnostic with the same warnings-as-errors and
 * quiet rules as the printer, so the table matches what the other formats would show. Text orders
 * rows by severity, then by how many files each row was seen in.
 */
#include "tools/CorpusReport.h"

#include "language/LineIndex.h"

#include <algorithm>
#include <cstdio>

void CorpusReport::Add(std::string_view file, std::string_view script, const std::vector<rms::Diagnostic> &diagnostics,
                       bool warningsAsErrors, bool quiet)
{
    // Files are numbered from 1 as they arrive; the number serves as the file's id in
    // row.lastFile.
    ++m_files;
    bool error = false;
    const rms::LineIndex lines(script);
    for (const rms::Diagnostic &d : diagnostics) {
        const rms::Severity severity =
            warningsAsErrors && d.severity == rms::Severity::Warning ? rms::Severity::Error : d.severity;
        if (quiet && severity != rms::Severity::Error)
            continue;
        error = error || severity == rms::Severity::Error;
        Row &row = m_rows[{severity, std::string(d.code)}];
        ++row.count;
        // A row counts a file once however many of its diagnostics it gets: a second hit in the
        // same file finds lastFile already equal to m_files.
        if (row.lastFile != m_files) {
            row.lastFile = m_files;
            ++row.files;
        }
        // The first diagnostic seen for a row becomes its example, with a 1-based line.
        if (row.example.empty())
            row.example = std::string(file) + ":" + std::to_string(lines.Position(d.begin).line + 1) + ": " + d.message;
    }
    m_filesWithErrors += error ? 1 : 0;
}

std::string CorpusReport::Text() const
{
    std::vector<std::pair<const std::pair<rms::Severity, std::string> *, const Row *>> rows;
    for (const auto &[key, row] : m_rows)
        rows.emplace_back(&key, &row);
    // The map yields rows ordered by key, and a stable sort keeps that order, so ties in files
    // fall back to code name order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
        if (a.first->first != b.first->first)
            return a.first->first < b.first->first;
        return a.second->files > b.second->files;
    });
    std::string out = std::to_string(m_files) + " files checked, " + std::to_string(m_filesWithErrors)
                      + " with an error";
    if (m_unreadable)
        out += ", " + std::to_string(m_unreadable) + " could not be read";
    out += "\n";
    char line[160];
    // Columns are padded to fixed widths; the example is appended separately, outside the buffer.
    std::snprintf(line, sizeof line, "%-8s %-28s %7s %6s  %s\n", "severity", "code", "count", "files", "example");
    out += line;
    for (const auto &[key, row] : rows) {
        std::snprintf(line, sizeof line, "%-8s %-28s %7zu %6zu  ", std::string(rms::SeverityName(key->first)).c_str(),
                      key->second.c_str(), row->count, row->files);
        out += line;
        for (const char c : row->example) {
            const auto byte = static_cast<unsigned char>(c);
            // Control bytes become '?' so a message keeps its row on one line.
            out += byte < 0x20 || byte == 0x7F ? '?' : c;
        }
        out += "\n";
    }
    return out;
}
