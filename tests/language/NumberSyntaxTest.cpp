/*
 * Runs the shared number table through the number reader directly and through the full checker,
 * and both must agree on which arguments are numbers. The test also checks which ValueFault each
 * malformed expression gets. Finally it checks that names, signs and incomplete rnd words are not
 * read as numbers.
 */
#include "language/Checker.h"
#include "language/NumberSyntax.h"
#include "tests/language/DiagnosticText.h"
#include "tests/language/NumberCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace rms {
namespace {

    using number_cases::kNumberCases;
    using number_cases::NumberCase;

    // Splits on single spaces and drops the empty pieces that leading or doubled spaces produce,
    // so "a  b" gives "a" and "b"; the last piece takes the rest.
    std::vector<std::string_view> Words(std::string_view text)
    {
        std::vector<std::string_view> words;
        while (!text.empty()) {
            const std::size_t space = text.find(' ');
            if (space != 0)
                words.push_back(text.substr(0, space));
            text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        }
        return words;
    }

    // The reader's answer with the cases' one constant: nullopt when the
    // value is no number; for rnd(...) its range.
    std::optional<std::pair<double, double>> Read(std::string_view argument)
    {
        const std::vector<std::string_view> words = Words(argument);
        const NumberReading reading = ReadNumber(words);
        // Parenthesised expressions: any fault makes the argument invalid before its operands are
        // looked at.
        if (reading.expression) {
            if (reading.Fault() != ValueFault::None)
                return std::nullopt;
            std::vector<double> operands;
            for (const std::string_view operand : reading.parts.operands) {
                // Each operand is a number, the table's constant A as 4, or a predefined
                // constant's id; anything else, like UNDEFINED, is invalid.
                if (const auto number = OperandNumber(operand))
                    operands.push_back(*number);
                else if (operand == "A")
                    operands.push_back(4);
                else if (const ConstantInfo *constant = tables::FindConstant(operand))
                    operands.push_back(constant->value);
                else
                    return std::nullopt;
            }
            // Operators apply left to right, so (2 + 3 * 4) gives 20.
            const double value = Evaluate(operands, reading.parts.operators);
            return std::pair{value, value};
        }
        // A bare A is not a number word, so it is resolved here before the form switch.
        if (argument == "A")
            return std::pair{4.0, 4.0};
        const NumberWord &word = reading.word;
        switch (word.form) {
        case NumberForm::NotANumber:
            return std::nullopt;
        case NumberForm::Rnd:
        case NumberForm::RndCutBounds:
            // min and max reorder a reversed range, so rnd(7,5) gives 5 to 7; RndCutBounds gives
            // rnd(1.5,30) the range 1 to 30.
            return std::pair{static_cast<double>(std::min(word.range.min, word.range.max)),
                             static_cast<double>(std::max(word.range.min, word.range.max))};
        default:
            // Other forms yield the word's value, e.g. 5 for "5x".
            return std::pair{word.value, word.value};
        }
    }

    TEST(NumberReader, ReadsEveryCaseOfTheSharedTable)
    {
        for (const NumberCase &c : kNumberCases) {
            const auto value = Read(c.argument);
            EXPECT_EQ(value.has_value(), c.valid) << c.argument;
            if (value && c.valid) {
                EXPECT_DOUBLE_EQ(value->first, c.min) << c.argument;
                EXPECT_DOUBLE_EQ(value->second, c.max) << c.argument;
            }
        }
    }

    // The checker calls a value an error exactly when the reader finds no
    // number in it; warnings (a cut decimal, a reversed rnd) do not count.
    TEST(NumberReader, TheCheckerJudgesTheSharedTableAlike)
    {
        for (const NumberCase &c : kNumberCases) {
            // The argument becomes the value of land_percent inside create_land, after #const A 4,
            // so A resolves as in the reader test.
            const std::string script =
                "#const A 4\n<LAND_GENERATION> create_land { land_percent " + std::string(c.argument) + " }";
            const Analysis analysis = Analysis::Run(script);
            std::vector<Diagnostic> errors;
            std::copy_if(analysis.diagnostics.begin(), analysis.diagnostics.end(), std::back_inserter(errors),
                         [](const Diagnostic &d) { return d.severity == Severity::Error; });
            EXPECT_EQ(errors.empty(), c.valid) << c.argument << "\n"
                                               << DescribeDiagnostics(script, errors);
        }
    }

    TEST(NumberReader, NamesWhatIsWrongWithAnExpression)
    {
        // "(A * -2)" has no fault, because a signed number is one operand, whereas "+2" glued to
        // its operand is a fault.
        const std::pair<const char *, ValueFault> cases[] = {
            {"(A+2)", ValueFault::GluedOperator},
            {"(A +2)", ValueFault::GluedOperator},
            {"(A + (2 * 3))", ValueFault::Nested},
            {"(rnd(1,5) + 2)", ValueFault::RndInside},
            {"(A + 2", ValueFault::Unclosed},
            {"(A +)", ValueFault::MissingOperand},
            {"(A 2)", ValueFault::MissingOperator},
            {"( A + 2 )", ValueFault::MissingOperand},
            {"rnd(5, 7)", ValueFault::SplitRnd},
            {"(A * -2)", ValueFault::None},
        };
        for (const auto &[argument, fault] : cases) {
            const std::vector<std::string_view> words = Words(argument);
            EXPECT_EQ(ReadNumber(words).Fault(), fault) << argument;
        }
    }

    TEST(NumberReader, NumbersThatLookLikeNamesStayNames)
    {
        EXPECT_EQ(ReadNumberWord("GRASS").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("inf").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("-").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("+").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("rnd(").form, NumberForm::NotANumber);
        EXPECT_EQ(ReadNumberWord("rnd()").form, NumberForm::NotANumber);
        // An operand is read more loosely than a standalone word: "-inf" gives minus infinity
        // there, while "inf" alone is not a number.
        EXPECT_EQ(OperandNumber("-inf"), -std::numeric_limits<double>::infinity());
    }

}  // namespace
}  // namespace rms
