/*
 * Defines the format tool's four exit statuses and a table that pairs each status with the
 * sentence the help text prints for it.
 */
#pragma once

#include <array>
#include <string_view>

// The exit status of mapsmith-format.
enum class FormatExitCode : int {
    Clean = 0,
    WouldChange = 1,
    BadCommandLine = 2,
    Failed = 3,
};

// One row of the help text's exit-status table, and kFormatExitCodes holds one row per status.
struct FormatExitCodeEntry {
    FormatExitCode code;
    std::string_view meaning;
};

// For the help text.
inline constexpr std::array<FormatExitCodeEntry, 4> kFormatExitCodes{{
    {FormatExitCode::Clean, "every script is formatted (with --check: needs no change)"},
    {FormatExitCode::WouldChange, "with --check: at least one script would change"},
    {FormatExitCode::BadCommandLine, "a bad option, value or no FILE; nothing was formatted"},
    {FormatExitCode::Failed, "a script could not be read, formatted or written and is unchanged; all others were "
                             "still formatted"},
}};
