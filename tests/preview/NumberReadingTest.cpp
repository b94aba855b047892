// The preview reads argument values with the language's one number reader:
// the shared table of values gives the same verdicts here as in the checker.
#include "preview/ScriptValues.h"
#include "tests/language/NumberCases.h"

#include <gtest/gtest.h>

namespace preview {
namespace {

    using rms::number_cases::kNumberCases;

    TEST(NumberReading, ThePreviewJudgesTheSharedTableAsTheChecker)
    {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            ScriptValues values(seed);
            values.SetConst("A", 4);
            for (const auto &c : kNumberCases) {
                const auto value = values.Number(c.argument);
                EXPECT_EQ(value.has_value(), c.valid) << c.argument;
                if (value && c.valid) {
                    EXPECT_GE(*value, c.min) << c.argument;
                    EXPECT_LE(*value, c.max) << c.argument;
                }
            }
        }
    }

}  // namespace
}  // namespace preview
