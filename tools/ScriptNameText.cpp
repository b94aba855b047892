#include "tools/ScriptNameText.h"

#include "base/AnsiCharacters.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>

namespace {

// The C library's name for the plain ASCII character set of the "C" locale.
constexpr std::string_view kAsciiCodeset = "ANSI_X3.4-1968";

// Switches the thread to a UTF-8 character set for its lifetime when the
// locale is plain ASCII, and does nothing otherwise.
class Utf8InsteadOfAscii {
public:
    Utf8InsteadOfAscii()
    {
        if (kAsciiCodeset != ::nl_langinfo(CODESET))
            return;
        m_utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (m_utf8 != nullptr)
            m_previous = ::uselocale(m_utf8);
    }
    ~Utf8InsteadOfAscii()
    {
        if (m_utf8 == nullptr)
            return;
        ::uselocale(m_previous);
        ::freelocale(m_utf8);
    }
    Utf8InsteadOfAscii(const Utf8InsteadOfAscii &) = delete;
    Utf8InsteadOfAscii &operator=(const Utf8InsteadOfAscii &) = delete;

private:
    locale_t m_utf8 = nullptr;
    locale_t m_previous = nullptr;
};

}  // namespace

std::variant<std::string, ScriptNameProblem> ScriptNameText(std::string_view typed)
{
    const Utf8InsteadOfAscii characterSet;
    std::string text;
    std::mbstate_t state{};
    while (!typed.empty()) {
        wchar_t character = 0;
        const std::size_t used = std::mbrtowc(&character, typed.data(), typed.size(), &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
            return ScriptNameProblem::NotInLocaleEncoding;
        // A NUL cannot come from the command line; it counts one byte.
        const std::size_t length = used == 0 ? 1 : used;
        const std::optional<char> byte = AnsiByteOf(static_cast<char32_t>(character));
        if (!byte)
            return ScriptNameProblem::NotInCodePage;
        text += *byte;
        typed.remove_prefix(length);
    }
    return text;
}
