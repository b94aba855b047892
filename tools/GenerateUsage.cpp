/*
 * Builds the texts the generator prints about itself from the option tables: the full help, the
 * --list dump, and a one-line summary of the options. The help is assembled in a fixed order: the
 * introduction, then the list options with their defaults and allowed values, the flags with their
 * on/off defaults, the output options, the exit codes and the example. Descriptions are
 * word-wrapped by AppendFilled. Defaults come from a default-constructed GenerationSettings read
 * through each option's member pointer, so the help follows the settings' own initializers.
 */
#include "tools/GenerateUsage.h"

#include "generator/ValueLists.h"
#include "tools/GenerateExitCode.h"

#include <sstream>

namespace {

// The wrap width used by AppendFilled. A single word longer than this still goes whole onto its
// own line.
constexpr std::size_t kWidth = 79;
constexpr std::string_view kDetailIndent = "        ";
constexpr std::string_view kListIndent = "  ";

constexpr std::string_view kIntroduction =
    "Usage: mapsmith-generate [OPTION]... [NAME]\n"
    "\n"
    "Writes the skeleton random map script NAME.rms exactly as the editor's\n"
    "Generate command does: \".rms\" is appended to NAME as typed (default NAME:\n"
    "Filename), the script's first line holds NAME in the script's 8-bit code page\n"
    "(a NAME with characters that page lacks is refused), every line ends in CR LF,\n"
    "and an existing file or folder of that name is never replaced. A relative NAME\n"
    "is taken from the current folder.\n"
    "\n"
    "An option's value follows it as --OPTION=VALUE or --OPTION VALUE. A list value\n"
    "is an entry's text (case ignored) or its index in the list; an entry's text is\n"
    "matched first. A zone distance is given only as the distance itself. When an\n"
    "option is given twice, the last one counts.\n";

constexpr std::string_view kOutputOptions =
    "Output and information:\n"
    "  -o -, --stdout\n"
    "        write the script to standard output (with CR LF line ends) instead of\n"
    "        the file NAME.rms\n"
    "  --list\n"
    "        print the value lists with their indexes\n"
    "  -h, --help\n"
    "        print this help\n"
    "  --\n"
    "        end of the options; a NAME after it may begin with '-'\n";

constexpr std::string_view kExample =
    "Example:\n"
    "  mapsmith-generate --base-terrain=WATER --player-terrain=GRASS \\\n"
    "      --zone-mode=team --zone-distance=10 --walls --no-comments \"Island Teams\"\n"
    "writes the file \"Island Teams.rms\" in the current folder.\n";

// Appends text as words filled into lines; the first line begins with
// indent, the others with hangingIndent.
void AppendFilled(std::string &out, std::string_view text, std::string_view indent, std::string_view hangingIndent)
{
    std::size_t column = 0;
    bool firstLine = true;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        // A break happens only when the line already holds a word, so an overlong first word never
        // leaves an empty line behind. Example: at column 75, a 4-letter word needs 75+1+4=80 >
        // 79, so it starts a new line.
        if (column != 0 && column + 1 + word.size() > kWidth) {
            out += '\n';
            column = 0;
            firstLine = false;
        }
        // The indent counts toward the column, so hanging lines wrap at the same total width as
        // the first line.
        if (column == 0) {
            const std::string_view lead = firstLine ? indent : hangingIndent;
            out += lead;
            column = lead.size();
        } else {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    // Empty or all-blank text still yields a single newline with no indent.
    out += '\n';
}

void AppendFilled(std::string &out, std::string_view text, std::string_view indent)
{
    AppendFilled(out, text, indent, indent);
}

std::string Padded(std::string_view text, std::size_t width)
{
    // Text already as wide as width, or wider, comes back unchanged rather than cut, which pushes
    // the next column to the right.
    std::string padded(text);
    if (padded.size() < width)
        padded.append(width - padded.size(), ' ');
    return padded;
}

// An index right-aligned in a column of its own.
std::string IndexColumn(int index)
{
    const std::string number = std::to_string(index);
    // Indexes of up to four digits are right-aligned in four columns, followed by two spaces: 7
    // becomes "   7  " and 12 becomes "  12  ".
    return std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number + "  ";
}

std::string OnOff(std::int32_t flag)
{
    return flag != 0 ? "on" : "off";
}

void AppendListOption(std::string &out, const ListOption &option, const GenerationSettings &defaults)
{
    out += "  --" + std::string(option.name) + "=" + std::string(option.valueName) + "\n";
    // The default is shown as the text of the list entry at the default index, not as the number.
    AppendFilled(out, std::string(option.meaning) + " (default: " + std::string(option.list->At(defaults.*option.field)) + ")", kDetailIndent);
    AppendFilled(out, std::string(option.valueName) + ": " + AllowedValues(option), kDetailIndent);
}

void AppendZoneModeMeanings(std::string &out)
{
    for (const ZoneModeEntry &entry : ZoneModes) {
        const int mode = static_cast<int>(entry.mode);
        // One row per mode: the word padded to 7, then the mode number, then the label. Example:
        // "own" followed by four spaces, then "0", two spaces and the label.
        out += std::string(kDetailIndent) + "  " + Padded(ZoneModeWords().At(mode), 7) + std::to_string(mode) + "  " + std::string(entry.label) + "\n";
    }
}

}  // namespace

std::string AllowedValues(const ListOption &option)
{
    std::string values;
    // All entries except the last are joined with ", ". Text-only lists end with "or LAST". The
    // others append the last entry and the index range. For entries a, b, c this gives "a, b, or
    // c" or "a, b, c, or an index 0 to 2".
    const std::span<const std::string_view> entries = option.list->Entries();
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        values += std::string(entries[i]) + ", ";
    if (option.accepts == ListValue::TextOnly)
        return values + "or " + std::string(entries.back());
    return values + std::string(entries.back()) + ", or an index 0 to " + std::to_string(option.list->Count() - 1);
}

std::string OptionSummary()
{
    // The output options come first, then the list options, then each flag as a --NAME/--no-NAME
    // pair, all in table order.
    std::string summary = "-o -, --stdout, --list, -h, --help";
    for (const ListOption &option : ListOptions())
        summary += ", --" + std::string(option.name) + "=" + std::string(option.valueName);
    for (const FlagOption &option : FlagOptions())
        summary += ", --" + std::string(option.name) + ", --no-" + std::string(option.name);
    return summary + " (see --help)";
}

std::string HelpText()
{
    // Default-constructed settings supply every "(default: ...)" shown below.
    const GenerationSettings defaults;
    std::string out(kIntroduction);

    out += "\nTerrains and zones:\n";
    for (const ListOption &option : ListOptions()) {
        AppendListOption(out, option, defaults);
        // The zone-mode option is recognised by the address of its list, not by its name, and gets
        // a table of mode meanings after it.
        if (option.list == &ZoneModeWords())
            AppendZoneModeMeanings(out);
    }

    out += "\nScript contents (--NAME adds a part, --no-NAME leaves it out):\n";
    for (const FlagOption &option : FlagOptions()) {
        out += "  --" + std::string(option.name) + ", --no-" + std::string(option.name) + "\n";
        AppendFilled(out, std::string(option.meaning) + " (default: " + OnOff(defaults.*option.field) + ")", kDetailIndent);
    }

    out += "\n" + std::string(kOutputOptions);

    out += "\nExit status:\n";
    for (const GenerateExitCodeEntry &entry : kGenerateExitCodes)
        AppendFilled(out, entry.meaning, "  " + std::to_string(static_cast<int>(entry.code)) + "  ", "     ");

    out += "\n" + std::string(kExample);
    return out;
}

std::string ListsText()
{
    std::string out;
    for (const ListOption &option : ListOptions()) {
        // A blank line separates the lists, with none before the first.
        if (!out.empty())
            out += '\n';
        out += std::string(option.listTitle) + " (--" + std::string(option.name) + "):\n";
        for (int index = 0; index < option.list->Count(); ++index) {
            // A list taken by text only shows no index that could be mistaken for a value.
            out += option.accepts == ListValue::TextOnly ? std::string(kListIndent) : IndexColumn(index);
            if (option.list == &ZoneModeWords())
                out += Padded(option.list->At(index), 8) + std::string(ZoneModes[static_cast<std::size_t>(index)].label);
            else
                out += option.list->At(index);
            out += '\n';
        }
    }
    return out;
}
