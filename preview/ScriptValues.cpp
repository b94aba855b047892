/*
 * Turns argument text into numbers while a script is evaluated. Text is split into
 * whitespace-separated words and read by the language's number reader. The result is then
 * resolved, in this order, as a math expression, a lone #const name, a literal, or an rnd range
 * drawn from the seeded generator. Expression operands and object or terrain names look in the
 * script's #const values before the predefined table, so a #const hides a predefined name. A
 * failure at any step yields nullopt instead of a number.
 */
#include "preview/ScriptValues.h"

#include "language/LanguageTables.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace preview {
namespace {

    // An argument's words, as the lexer splits them.
    std::vector<std::string_view> Words(std::string_view text)
    {
        std::vector<std::string_view> words;
        // The scan restarts after each word, so runs of mixed whitespace count as one separator.
        // Empty or all-whitespace text gives no words; " a  b" gives "a" and "b".
        std::size_t at = 0;
        for (;;) {
            const std::size_t start = text.find_first_not_of(" \t\r\n\v\f", at);
            if (start == std::string_view::npos)
                return words;
            const std::size_t stop = text.find_first_of(" \t\r\n\v\f", start);
            // With no separator after it, the word runs to the end of the text.
            words.push_back(text.substr(start, stop == std::string_view::npos ? text.size() - start : stop - start));
            if (stop == std::string_view::npos)
                return words;
            at = stop;
        }
    }

    // Bounds of rnd(...) that fit the generator's whole numbers.
    constexpr long long kLargestBound = 1000000000;

}  // namespace

std::optional<double> ScriptValues::Const(std::string_view name) const
{
    const auto it = consts_.find(name);
    if (it == consts_.end())
        return std::nullopt;
    return it->second;
}

std::optional<double> ScriptValues::Number(std::string_view text)
{
    const std::vector<std::string_view> words = Words(text);
    const rms::NumberReading reading = rms::ReadNumber(words);
    // An expression is settled before the const lookup, so a "(...)" argument is never taken as a
    // constant name.
    if (reading.expression)
        return Evaluate(reading.parts);
    // Only a single word can name a #const; a match overrides whatever literal form the reader
    // gave that word.
    if (words.size() == 1)
        if (const auto own = Const(words[0]))
            return own;
    const rms::NumberWord &word = reading.word;
    switch (word.form) {
    case rms::NumberForm::Whole:
    case rms::NumberForm::Decimal:
    case rms::NumberForm::LeadingDigits:
        return word.value;
    case rms::NumberForm::Rnd:
    case rms::NumberForm::RndCutBounds: {
        // Reversed bounds are swapped, so rnd(5,2) draws from 2 to 5. Each bound is clamped to
        // ±1000000000 before the cast to int, so a huge bound cannot overflow.
        const long long low = std::clamp(std::min(word.range.min, word.range.max), -kLargestBound, kLargestBound);
        const long long high = std::clamp(std::max(word.range.min, word.range.max), -kLargestBound, kLargestBound);
        return rng_.Between(static_cast<int>(low), static_cast<int>(high));
    }
    // Any other form is not a number this evaluator can resolve.
    default:
        return std::nullopt;
    }
}

// Operands are numbers, the script's constants or predefined ids.
std::optional<double> ScriptValues::Evaluate(const rms::Expression &expression)
{
    if (expression.fault != rms::ValueFault::None)
        return std::nullopt;
    std::vector<double> operands;
    for (const std::string_view operand : expression.operands) {
        // A numeric operand is read directly; only a non-numeric operand is looked up by name. One
        // unresolved operand fails the whole expression.
        std::optional<double> value = rms::OperandNumber(operand);
        if (!value)
            value = Named(operand);
        if (!value)
            return std::nullopt;
        operands.push_back(*value);
    }
    const double value = rms::Evaluate(operands, expression.operators);
    // An infinite or NaN result is refused instead of being passed on as a number.
    if (!std::isfinite(value))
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
