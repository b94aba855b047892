#include "language/NumberSyntax.h"

#include <charconv>

namespace rms {

bool ReadWholeNumber(std::string_view text, long long &value)
{
    if (text.empty())
        return false;
    // Every argument comes here: names end at the first byte, and numbers of
    // up to 18 digits (which cannot overflow) are read without from_chars.
    const bool negative = text[0] == '-';
    const std::size_t digits = text.size() - (negative ? 1 : 0);
    if (digits > 0 && digits <= 18) {
        long long read = 0;
        for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
            const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
            if (digit > 9)
                return false;
            read = read * 10 + digit;
        }
        value = negative ? -read : read;
        return true;
    }
    long long read = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, read);
    if (error != std::errc() || ptr != end)
        return false;
    value = read;
    return true;
}

std::optional<double> ParseDecimalNumber(std::string_view text)
{
    // from_chars would also take "1e5", "inf" and "nan": the game does not.
    bool digits = false;
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else if (!(c == '-' && i == 0))
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    double value = 0;
    const auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<RndRange> ParseRnd(std::string_view text)
{
    if (!text.starts_with("rnd(") || !text.ends_with(")"))
        return std::nullopt;
    const std::string_view inside = text.substr(4, text.size() - 5);
    const std::size_t comma = inside.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto min = ParseWholeNumber(inside.substr(0, comma));
    const auto max = ParseWholeNumber(inside.substr(comma + 1));
    if (!min || !max)
        return std::nullopt;
    return RndRange{*min, *max};
}

bool IsMathToken(std::string_view text)
{
    if (text.empty())
        return false;
    if (text.front() == '(' || text.back() == ')')
        return true;
    return text == "+" || text == "-" || text == "*" || text == "/";
}

}  // namespace rms
