/*
 * Parses the generate tool's arguments into a GenerateRequest or a CommandLineError. A Parser
 * walks the arguments once, and m_next is shared by Run and the option handlers, so a handler can
 * take the following argument as its value. The first error ends the parse. A non-option word
 * becomes the script name, and only one is allowed. Options are matched against the FlagOptions
 * and ListOptions tables, and each writes its value into the settings through the table entry's
 * member pointer.
 */
#include "tools/GenerateCommandLine.h"

#include "tools/GenerateOptions.h"
#include "tools/GenerateUsage.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view kFlagOff = "no-";

// The case folding covers only ASCII letters, so bytes above 127 must match exactly; for example,
// "Forest" matches "forest".
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// An entry's text first, then a number as an index where the option takes one.
std::optional<int> FindEntry(const ListOption &option, std::string_view value)
{
    const ValueList &list = *option.list;
    for (int index = 0; index < list.Count(); ++index) {
        if (EqualIgnoringCase(list.At(index), value))
            return index;
    }
    // Only TextOrIndex options fall back to a number, and text is tried first, so an entry whose
    // text is a digit wins over the index with that value.
    if (option.accepts != ListValue::TextOrIndex)
        return std::nullopt;
    int index = -1;
    // The number must fill the whole value and be an index the list holds, so "2x", "+2" and " 2"
    // all fail.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (error == std::errc() && end == value.data() + value.size() && list.Holds(index))
        return index;
    return std::nullopt;
}

const FlagOption *FindFlag(std::string_view name)
{
    for (const FlagOption &option : FlagOptions()) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

const ListOption *FindListOption(std::string_view name)
{
    for (const ListOption &option : ListOptions()) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

CommandLineError UnknownOption(std::string_view argument)
{
    return {"unknown option " + Quoted(argument) + "\nallowed options: " + OptionSummary()};
}

class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments)
        : m_arguments(arguments)
    {
    }

    std::variant<GenerateRequest, CommandLineError> Run()
    {
        bool optionsEnded = false;
        bool nameGiven = false;
        // m_next advances here and also in Output and Choose, which consume the next argument as
        // their value.
        for (m_next = 0; m_next < m_arguments.size();) {
            const std::string_view argument = m_arguments[m_next++];
            // A lone "-", an empty argument and every word after "--" count as the name, not as
            // options.
            const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
            if (!isOption) {
                // A second word is an error, not a replacement, so a name with unquoted spaces is
                // reported instead of being cut short.
                if (nameGiven)
                    return CommandLineError{"more than one NAME given: " + Quoted(m_request.settings.m_strFileName) + " and " + Quoted(argument) + "\nonly one NAME is allowed (use quotes for a name with spaces)"};
                m_request.settings.m_strFileName = argument;
                nameGiven = true;
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (std::optional<CommandLineError> error = Option(argument)) {
                return *error;
            }
        }
        return m_request;
    }

private:
    std::optional<CommandLineError> Option(std::string_view argument)
    {
        if (argument == "-h" || argument == "--help") {
            m_request.action = GenerateAction::ShowHelp;
            return std::nullopt;
        }
        if (argument == "--list") {
            m_request.action = GenerateAction::ShowLists;
            return std::nullopt;
        }
        if (argument == "--stdout") {
            m_request.output = GenerateOutput::StandardOutput;
            return std::nullopt;
        }
        // -o is the only short option that takes a value, and that value is always the next
        // argument.
        if (argument == "-o")
            return Output(argument);
        // Every other single-dash argument is unknown, so short flags cannot be bundled.
        if (!argument.starts_with("--"))
            return UnknownOption(argument);

        std::string_view name = argument.substr(2);
        std::optional<std::string_view> inlineValue;
        // The split happens at the first '=', so "--x=a=b" gives the name "x" and the value "a=b".
        if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // List options are looked up before flags, and only flags accept the "no-" prefix.
        if (const ListOption *option = FindListOption(name))
            return Choose(*option, inlineValue);

        // "--no-NAME" clears flag NAME, while "--NAME" sets it.
        const bool clear = name.starts_with(kFlagOff);
        const FlagOption *flag = FindFlag(clear ? name.substr(kFlagOff.size()) : name);
        if (flag == nullptr)
            return UnknownOption(argument);
        // Flags take no value, so even "--NAME=1" is rejected with both allowed spellings.
        if (inlineValue)
            return CommandLineError{"option --" + std::string(name) + " takes no value; use --" + std::string(flag->name) + " or --no-" + std::string(flag->name)};
        // The write goes through a pointer to a member of GenerationSettings, and the flag's field
        // receives 1 or 0.
        m_request.settings.*flag->field = clear ? 0 : 1;
        return std::nullopt;
    }

    std::optional<CommandLineError> Output(std::string_view argument)
    {
        if (m_next == m_arguments.size())
            return CommandLineError{"option " + std::string(argument) + " needs a value: '-' (standard output)"};
        const std::string_view value = m_arguments[m_next++];
        if (value != "-")
            return CommandLineError{"option -o takes only '-' (standard output), not " + Quoted(value) + "; the file written is NAME followed by .rms"};
        m_request.output = GenerateOutput::StandardOutput;
        return std::nullopt;
    }

    std::optional<CommandLineError> Choose(const ListOption &option, std::optional<std::string_view> inlineValue)
    {
        // The value comes inline after '=' or as the next argument. An inline empty value ("--x=")
        // is looked up as empty text and never takes the next argument.
        if (!inlineValue && m_next == m_arguments.size())
            return CommandLineError{"option --" + std::string(option.name) + " needs a value: " + AllowedValues(option)};
        const std::string_view value = inlineValue ? *inlineValue : m_arguments[m_next++];
        const std::optional<int> index = FindEntry(option, value);
        if (!index)
            return CommandLineError{Quoted(value) + " is not a value of --" + std::string(option.name) + "; allowed: " + AllowedValues(option)};
        // The settings store the entry's index in the option's list, not its text.
        m_request.settings.*option.field = *index;
        return std::nullopt;
    }

    std::span<const std::string_view> m_arguments;
    std::size_t m_next = 0;
    GenerateRequest m_request;
};

}  // namespace

std::variant<GenerateRequest, CommandLineError> GenerateCommandLine::Parse(std::span<const std::string_view> arguments)
{
    return Parser(arguments).Run();
}
