/*
 * Reads script words as numbers: plain and decimal numbers, numbers cut at their first non-digit,
 * rnd(low,high) and parenthesised expressions spread over several words. ReadNumberWord tries the
 * forms of one word in a fixed order, and ReadNumber picks between it and ReadExpression.
 * ReadExpression only splits an expression into operands and operators and records its first
 * fault. OperandNumber and Evaluate then turn those parts into a value.
 */
#include "language/NumberSyntax.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rms {
namespace {

    bool IsDigit(char c)
    {
        return c >= '0' && c <= '9';
    }

    bool IsOperator(std::string_view text)
    {
        return text.size() == 1 && std::string_view("+-*/%").find(text[0]) != std::string_view::npos;
    }

    // The number before the first non-digit ("5x" 5, "-2.7" -2), when the
    // word starts with digits.
    std::optional<long long> LeadingDigits(std::string_view text)
    {
        const std::size_t start = text.starts_with('-') ? 1 : 0;
        std::size_t end = start;
        // At most 18 digits are read, so ParseWholeNumber stays on its path that cannot overflow;
        // a longer run is cut to its first 18 digits.
        while (end < text.size() && end - start < 18 && IsDigit(text[end]))
            ++end;
        // A lone "-", or a word that does not start with a digit after the sign, has no leading
        // number.
        if (end == start)
            return std::nullopt;
        return ParseWholeNumber(text.substr(0, end));
    }

    // rnd(...) with whole bounds (Rnd), bounds cut at their first non-digit
    // (RndCutBounds), or nothing.
    NumberWord ReadRnd(std::string_view text)
    {
        // The caller has checked that the text starts with "rnd(", ends with ')' and is longer
        // than five bytes, so "rnd(1,5)" leaves "1,5" here.
        const std::string_view inside = text.substr(4, text.size() - 5);
        const std::size_t comma = inside.find(',');
        if (comma == std::string_view::npos)
            return {};
        const std::string_view low = inside.substr(0, comma);
        const std::string_view high = inside.substr(comma + 1);
        long long min = 0;
        long long max = 0;
        if (ReadWholeNumber(low, min) && ReadWholeNumber(high, max))
            return {NumberForm::Rnd, 0, {min, max}};
        // For example, "rnd(1.5,30)": "1.5" is no whole number, so it is cut to 1, and the result
        // is RndCutBounds {1, 30}.
        const auto cutMin = LeadingDigits(low);
        const auto cutMax = LeadingDigits(high);
        if (!cutMin || !cutMax)
            return {};
        return {NumberForm::RndCutBounds, 0, {*cutMin, *cutMax}};
    }

    // Where an operand breaks the expression rules, if it does.
    ValueFault OperandFault(std::string_view operand)
    {
        if (operand.empty())
            return ValueFault::MissingOperand;
        // This is tested before the general parenthesis test, so "rnd(1,5)" is reported as
        // RndInside, not Nested.
        if (operand.starts_with("rnd("))
            return ValueFault::RndInside;
        if (operand.find_first_of("()") != std::string_view::npos)
            return ValueFault::Nested;
        // A '-' at index 0 is a sign ("-3" passes), and any later one is a glued operator ("A-B").
        if (operand.find_first_of("+*/%") != std::string_view::npos
            || operand.find('-', 1) != std::string_view::npos)
            return ValueFault::GluedOperator;
        return ValueFault::None;
    }

}  // namespace

bool ReadWholeNumber(std::string_view text, long long &value)
{
    if (text.empty())
        return false;
    // Every argument comes here: names end at the first byte, and numbers of
    // up to 18 digits (which cannot overflow) are read without from_chars.
    const bool negative = text[0] == '-';
    const std::size_t digits = text.size() - (negative ? 1 : 0);
    // 18 digits stay below 10^18, well inside long long. A lone "-" has no digits and is left to
    // from_chars, which rejects it.
    if (digits > 0 && digits <= 18) {
        long long read = 0;
        for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
            // Bytes below '0' wrap around to large unsigned values, so a single comparison rejects
            // every non-digit.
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
    // Longer numbers go through from_chars, which reports values out of range as an error rather
    // than wrapping.
    const auto [ptr, error] = std::from_chars(text.data(), end, read);
    if (error != std::errc() || ptr != end)
        return false;
    value = read;
    return true;
}

std::optional<double> ParseDecimalNumber(std::string_view text)
{
    // from_chars would also take "1e5", "inf" and "nan": the game reads
    // those only up to their first non-digit.
    bool digits = false;
    bool point = false;
    // Only digits, one '.' and a leading '-' pass, so "1.2.3", "1e5" and "nan" fail before
    // from_chars sees them. A word without any digit, such as "." or "-", fails as well.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c))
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

NumberWord ReadNumberWord(std::string_view text)
{
    if (text.empty())
        return {};
    long long whole = 0;
    // A plus sign is read as the sign it is ("+60" is 60).
    const std::string_view number = text[0] == '+' && text.size() > 1 && text[1] != '-' ? text.substr(1) : text;
    // Only the whole-number test sees the stripped text; the later tests read `text` itself, so
    // "+0.5" stays NotANumber.
    if (ReadWholeNumber(number, whole))
        return {NumberForm::Whole, static_cast<double>(whole), {}};
    const char first = text[0];
    // "rnd()" has five bytes and is turned away here. "rnd(x)" reaches ReadRnd, finds no comma and
    // reads as NotANumber.
    if (first == 'r' && text.size() > 5 && text.starts_with("rnd(") && text.ends_with(')'))
        return ReadRnd(text);
    if (!IsDigit(first) && first != '-' && first != '.')
        return {};
    if (const auto decimal = ParseDecimalNumber(text))
        return {NumberForm::Decimal, *decimal, {}};
    // For example, "5x" fails as a decimal and reads as 5 here; "-" alone fails both and is
    // NotANumber.
    if (const auto leading = LeadingDigits(text))
        return {NumberForm::LeadingDigits, static_cast<double>(*leading), {}};
    return {};
}

std::optional<RndRange> ParseRnd(std::string_view text)
{
    const NumberWord word = ReadNumberWord(text);
    // RndCutBounds is not accepted here, so "rnd(1.5,30)" gives nullopt.
    if (word.form != NumberForm::Rnd)
        return std::nullopt;
    return word.range;
}

bool LooksNumeric(std::string_view text)
{
    if (text.empty())
        return false;
    // Only the first and last bytes are checked for parentheses, which covers the first and last
    // words of an expression.
    if (text.front() == '(' || text.back() == ')' || IsOperator(text))
        return true;
    const NumberForm form = ReadNumberWord(text).form;
    // A LeadingDigits word such as "5x" does not count as numeric.
    return form != NumberForm::NotANumber && form != NumberForm::LeadingDigits;
}

bool OpensSplitRnd(std::string_view text)
{
    // For example, "rnd(5," opens an rnd that a later word such as "7)" closes.
    return text.starts_with("rnd(") && text.find(')') == std::string_view::npos;
}

// For example, "(A" gives 1, "B)" gives -1 and "((" gives 2.
long ParenthesisBalance(std::string_view text)
{
    long balance = 0;
    for (const char c : text)
        balance += c == '(' ? 1 : c == ')' ? -1
                                           : 0;
    return balance;
}

Expression ReadExpression(std::span<const std::string_view> words)
{
    Expression e;
    // Records the fault and the index of the word that holds it, and returns what has been read so
    // far.
    const auto fail = [&](ValueFault fault, std::size_t word) {
        e.fault = fault;
        e.faultWord = word;
        return e;
    };
    if (words.empty() || !words[0].starts_with('('))
        return fail(ValueFault::MissingOperand, 0);
    const std::size_t last = words.size() - 1;
    if (!words[last].ends_with(')') || (last == 0 && words[0].size() < 2))
        return fail(ValueFault::Unclosed, last);
    // When the expression is a single word, both strips apply to it: "()" leaves an empty operand
    // and fails as MissingOperand.
    for (std::size_t i = 0; i <= last; ++i) {
        std::string_view word = words[i];
        if (i == 0)
            word.remove_prefix(1);
        if (i == last)
            word.remove_suffix(1);
        // Odd places must hold a lone operator. "+B" there is a glued operator, and "(A B)" fails
        // at word 1 with MissingOperator.
        if (i % 2 == 1) {
            if (IsOperator(word)) {
                e.operators.push_back(word[0]);
                continue;
            }
            const bool glued = !word.empty() && std::string_view("+-*/%").find(word[0]) != std::string_view::npos;
            return fail(glued ? ValueFault::GluedOperator : ValueFault::MissingOperator, i);
        }
        if (const ValueFault fault = OperandFault(word); fault != ValueFault::None)
            return fail(fault, i);
        e.operands.push_back(word);
    }
    // An even count of words ends on an operator: "(A +)" reads "+" at word 1 and fails here at
    // the last word.
    if (e.operands.size() == e.operators.size())
        return fail(ValueFault::MissingOperand, last);
    return e;
}

std::optional<double> OperandNumber(std::string_view operand)
{
    // These are tested first because ReadNumberWord reads both as NotANumber.
    if (operand == "inf")
        return std::numeric_limits<double>::infinity();
    if (operand == "-inf")
        return -std::numeric_limits<double>::infinity();
    const NumberWord word = ReadNumberWord(operand);
    switch (word.form) {
    case NumberForm::Whole:
    case NumberForm::Decimal:
    case NumberForm::LeadingDigits:
        return word.value;
    default:
        return std::nullopt;
    }
}

double Evaluate(std::span<const double> operands, std::span<const char> operators)
{
    if (operands.empty())
        return 0;
    double value = operands[0];
    // The bound stops at whichever list runs out first, so lists of mismatched length are never
    // read past their ends.
    for (std::size_t i = 0; i < operators.size() && i + 1 < operands.size(); ++i) {
        const double right = operands[i + 1];
        // There is no precedence: (2 + 3 * 4) gives 20.
        switch (operators[i]) {
        case '+':
            value += right;
            break;
        case '-':
            value -= right;
            break;
        case '*':
            value *= right;
            break;
        case '/':
            value = right == 0 ? 0 : value / right;
            break;
        default:  // '%'
            // For example, 7.9 % 3.2 becomes fmod(7, 3), which is 1. A right side below 1 in
            // magnitude truncates to 0, so 7 % 0.5 gives 7.
            value = std::trunc(right) == 0 ? std::trunc(value) : std::fmod(std::trunc(value), std::trunc(right));
            break;
        }
    }
    return value;
}

NumberReading ReadNumber(std::span<const std::string_view> words)
{
    NumberReading reading;
    if (words.empty())
        return reading;
    // A multi-word value that is neither an expression nor a split rnd leaves the reading empty:
    // NotANumber with no fault.
    if (words[0].starts_with('(')) {
        reading.expression = true;
        reading.parts = ReadExpression(words);
    } else if (words.size() > 1 && OpensSplitRnd(words[0])) {
        // Only the fault is set, with faultWord 0; the rnd's bounds are not read.
        reading.parts.fault = ValueFault::SplitRnd;
    } else if (words.size() == 1) {
        reading.word = ReadNumberWord(words[0]);
    }
    return reading;
}

}  // namespace rms
