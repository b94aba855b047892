#include "preview/ScriptValues.h"

#include "language/LanguageTables.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace preview {
namespace {

    std::optional<double> Literal(std::string_view text)
    {
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // "rnd(a,b)" with integers, no spaces.
    std::optional<std::pair<int, int>> RandomRange(std::string_view text)
    {
        if (!text.starts_with("rnd(") || !text.ends_with(")"))
            return std::nullopt;
        const std::string_view inner = text.substr(4, text.size() - 5);
        const std::size_t comma = inner.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        const auto a = Literal(inner.substr(0, comma));
        const auto b = Literal(inner.substr(comma + 1));
        if (!a || !b || std::abs(*a) > 1e9 || std::abs(*b) > 1e9)
            return std::nullopt;
        return std::pair{static_cast<int>(*a), static_cast<int>(*b)};
    }

}  // namespace

std::optional<double> ScriptValues::Const(std::string_view name) const
{
    const auto it = consts_.find(name);
    if (it == consts_.end())
        return std::nullopt;
    return it->second;
}

std::optional<double> ScriptValues::Operand(std::string_view text)
{
    if (const auto literal = Literal(text))
        return literal;
    if (const auto range = RandomRange(text))
        return rng_.Between(std::min(range->first, range->second), std::max(range->first, range->second));
    return Const(text);
}

std::optional<double> ScriptValues::Number(std::string_view text)
{
    if (!text.starts_with("("))
        return Operand(text);
    if (!text.ends_with(")") || text.size() < 2)
        return std::nullopt;
    std::vector<std::string_view> words;
    std::string_view inner = text.substr(1, text.size() - 2);
    while (!inner.empty()) {
        const std::size_t start = inner.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos)
            break;
        inner.remove_prefix(start);
        const std::size_t stop = inner.find_first_of(" \t\r\n");
        words.push_back(inner.substr(0, stop));
        inner.remove_prefix(stop == std::string_view::npos ? inner.size() : stop);
    }
    if (words.empty() || words.size() % 2 == 0)
        return std::nullopt;
    std::optional<double> value = Operand(words[0]);
    for (std::size_t i = 1; value && i + 1 < words.size(); i += 2) {
        const auto rhs = Operand(words[i + 1]);
        if (!rhs)
            return std::nullopt;
        const std::string_view op = words[i];
        if (op == "+")
            *value += *rhs;
        else if (op == "-")
            *value -= *rhs;
        else if (op == "*")
            *value *= *rhs;
        else if (op == "/" && *rhs != 0)
            *value /= *rhs;
        else
            return std::nullopt;
    }
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::optional<double> ScriptValues::Named(std::string_view text)
{
    if (const auto own = Const(text))
        return own;
    if (const rms::ConstantInfo *info = rms::tables::FindConstant(text))
        return info->value;
    return std::nullopt;
}

}  // namespace preview
