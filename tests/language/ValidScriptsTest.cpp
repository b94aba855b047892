/*
 * Checks Analysis::Run on input known to be valid. Each sample script must give no diagnostic at
 * all. Scripts that SkeletonComposer writes for 32 combinations of settings must give no
 * Error-severity diagnostic, though warnings are allowed. DescribeDiagnostics turns any unexpected
 * diagnostics into the failure message.
 */
#include "language/Checker.h"

#include "generator/SkeletonComposer.h"
#include "tests/language/DiagnosticText.h"
#include "tests/language/SampleScripts.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    class ValidSamples : public ::testing::TestWithParam<const char *> { };

    // Realistic scripts that use every section and most commands check clean:
    // not an error, not a warning.
    TEST_P(ValidSamples, CheckWithoutAnyDiagnostic)
    {
        const std::string script = ReadSample(GetParam());
        ASSERT_FALSE(script.empty());
        const Analysis analysis = Analysis::Run(script);
        EXPECT_TRUE(analysis.diagnostics.empty()) << DescribeDiagnostics(script, analysis.diagnostics);
    }

    INSTANTIATE_TEST_SUITE_P(Checker, ValidSamples, ::testing::Values("land.rms", "water.rms", "random.rms"),
                             [](const auto &info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

    // The generator's skeletons over a spread of settings: every terrain, zone
    // mode and distance, and the flags in changing combinations.
    TEST(Checker, GeneratedSkeletonsCheckWithoutErrors)
    {
        // The modulo values sweep each option's range: the 32 rounds cover every base terrain
        // 0-22, every player terrain 0-13, zone mode 0-3 and distance 0-8. The flags come from
        // bits of i, and some share a bit, such as m_bComments and m_bRegicide on bit 1, so those
        // always switch together.
        for (int i = 0; i < 32; ++i) {
            GenerationSettings settings;
            settings.m_nBaseTerrain = i % 23;
            settings.m_nPlayerTerrain = i % 14;
            settings.m_nZoneMode = i % 4;
            settings.m_nZoneDistance = i % 9;
            settings.m_bAvoidEdge = i & 1;
            settings.m_bComments = (i >> 1) & 1;
            settings.m_bExtraResources = (i >> 2) & 1;
            settings.m_bFish = (i >> 3) & 1;
            settings.m_bMixWater = (i >> 4) & 1;
            settings.m_bRegicide = (i >> 1) & 1;
            settings.m_bRelics = (i >> 2) & 1;
            settings.m_bStandardResources = (i >> 3) & 1;
            settings.m_bTownCenter = (i >> 4) & 1;
            settings.m_bVillagers = i & 1;
            settings.m_bWalls = (i >> 2) & 1;
            settings.m_bWolves = (i >> 3) & 1;
            std::string script;
            // Compose hands the script over in chunks, which are appended in order to form the
            // whole text.
            SkeletonComposer::Compose(settings, [&](std::string_view chunk) { script += chunk; });
            const Analysis analysis = Analysis::Run(script);
            std::vector<Diagnostic> errors;
            // Only errors fail this check; warnings from generated skeletons are left out.
            for (const Diagnostic &d : analysis.diagnostics)
                if (d.severity == Severity::Error)
                    errors.push_back(d);
            EXPECT_TRUE(errors.empty()) << "settings " << i << "\n"
                                        << DescribeDiagnostics(script, errors);
        }
    }

}  // namespace
}  // namespace rms
