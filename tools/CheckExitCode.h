/*
 * The exit statuses the checker returns, and a help-text table pairing each status with the
 * sentence printed for it, row by row in code order.
 */
#pragma once

#include <array>
#include <string_view>

// The exit status of mapsmith-check.
enum class CheckExitCode : int {
    Clean = 0,
    ErrorsFound = 1,
    BadCommandLine = 2,
    Unreadable = 3,
    OutputFailed = 4,
};

// One row of the help text's exit status list; ExitStatusLines prints the rows in table order.
struct CheckExitCodeEntry {
    CheckExitCode code;
    std::string_view meaning;
};

// For the help text.
inline constexpr std::array<CheckExitCodeEntry, 5> kCheckExitCodes{{
    {CheckExitCode::Clean, "no errors (warnings and notes may have been shown)"},
    {CheckExitCode::ErrorsFound, "at least one error (with --warnings-as-errors, also a warning)"},
    {CheckExitCode::BadCommandLine, "a bad option, value or no FILE; nothing was checked"},
    {CheckExitCode::Unreadable, "a file or folder could not be read; all others were still checked"},
    {CheckExitCode::OutputFailed, "the results could not be written to standard output (a full disk, a closed output)"},
}};
