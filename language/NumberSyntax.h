#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rms {

// The one reader of numbers, rnd(...) and math expressions of the script
// language. The checker judges arguments with it and the preview evaluates
// them with it, so that both read every value the same way.

// "12", "-3": true with the value in `value`, or false.
bool ReadWholeNumber(std::string_view text, long long &value);
// The same as an optional. Inline because every argument comes here: an
// optional returned from a call is written a byte at a time and read back
// whole, which stalls.
inline std::optional<long long> ParseWholeNumber(std::string_view text)
{
    long long value = 0;
    if (!ReadWholeNumber(text, value))
        return std::nullopt;
    return value;
}
// "12", "-3", "0.5", "-1.25" (decimals: current edition only).
std::optional<double> ParseDecimalNumber(std::string_view text);

struct RndRange {
    long long min = 0;
    long long max = 0;
};

// What one word is as a number.
enum class NumberForm : std::uint8_t {
    NotANumber,  // a name, or anything else
    Whole,  // "12", "-3"
    Decimal,  // "0.5", "-1.25"
    // Digits followed by other bytes ("5x", "1e1"): the game reads a number
    // up to its first non-digit, so this is the number before it.
    LeadingDigits,
    Rnd,  // "rnd(1,5)": one word, whole bounds
    // "rnd(1.5,30)": the game reads each bound up to its first non-digit.
    RndCutBounds,
};

struct NumberWord {
    NumberForm form = NumberForm::NotANumber;
    double value = 0;  // Whole, Decimal, LeadingDigits
    RndRange range;  // Rnd, RndCutBounds
};

NumberWord ReadNumberWord(std::string_view text);

// "rnd(1,5)" with whole bounds, or nullopt.
std::optional<RndRange> ParseRnd(std::string_view text);

// A word that can only belong to a value: a number of any form, rnd(...),
// an operator standing alone, or a word that opens or closes parentheses.
bool LooksNumeric(std::string_view text);

// Values that span words: a math expression "(A + B)" runs up to the word
// that balances its parentheses (ParenthesisBalance adds up over words), an
// rnd written with spaces ("rnd(5, 7)") up to the word that closes it.
bool OpensSplitRnd(std::string_view text);
long ParenthesisBalance(std::string_view text);

// What is wrong with a value that spans words, or with an expression.
enum class ValueFault : std::uint8_t {
    None,
    SplitRnd,  // "rnd(5, 7)": spaces inside rnd(...)
    Unclosed,  // "(A + 2": no word closes the parenthesis
    GluedOperator,  // "(A+B)", "(A +B)": an operator must be a word of its own
    Nested,  // "(A + (B * 2))": parentheses do not nest
    RndInside,  // "(rnd(1,5) + 2)"
    MissingOperand,  // "(A +)", "( A + B )"
    MissingOperator,  // "(A B)"
};

// A parenthesised math expression, read left to right: operands at even
// places of `words`, operators at odd ones, parentheses stripped.
struct Expression {
    ValueFault fault = ValueFault::None;
    std::size_t faultWord = 0;  // index into the words given, where the fault is
    std::vector<std::string_view> operands;
    std::vector<char> operators;  // '+', '-', '*', '/', '%'
};

// The words of one argument; the first starts with "(".
Expression ReadExpression(std::span<const std::string_view> words);

// An operand as a number: any number form of ReadNumberWord but rnd, and
// "inf"/"-inf"; nullopt for a name (a constant).
std::optional<double> OperandNumber(std::string_view operand);

// Left to right, without precedence: division by 0 gives 0, modulo cuts both
// sides to whole numbers and by 0 gives the left side.
double Evaluate(std::span<const double> operands, std::span<const char> operators);

// An argument as a number: one word, or the words of a value that spans
// several (an expression, or an rnd with spaces).
struct NumberReading {
    NumberWord word;  // a single word that is no expression
    bool expression = false;
    Expression parts;  // when `expression`, or with the SplitRnd fault
    ValueFault Fault() const { return parts.fault; }
};

NumberReading ReadNumber(std::span<const std::string_view> words);

}  // namespace rms
