#include "language/Checker.h"
#include "language/Completion.h"
#include "language/EditionComment.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    // Whether the script was read for an edition without behavior_version.
    bool ReadAsClassic(const std::string &script, Edition chosen)
    {
        for (const Diagnostic &d : Analysis::Run(script, {chosen, nullptr}).diagnostics)
            if (d.code == "newer-than-edition")
                return true;
        return false;
    }

    // The comment chooses the edition over the user's, wherever it stands
    // among the comments that open the script, and nowhere else.
    TEST(EditionComment, ChoosesTheEditionOnlyAmongTheOpeningComments)
    {
        const std::string body = "<PLAYER_SETUP>\nrandom_placement\nbehavior_version 2\n";
        const struct {
            std::string head;
            Edition chosen;
            bool classic;
        } cases[] = {
            {"", Edition::Current, false},
            {"", Edition::Classic, true},
            {"/* mapsmith: edition=classic */\n", Edition::Current, true},
            {"/* mapsmith: edition=current */\n", Edition::Classic, false},
            {"/* A map of\n mine */\n\n/* mapsmith: edition=classic */\n", Edition::Current, true},
            {"/* outer /* mapsmith: edition=classic */ */\n", Edition::Current, true},
            // Not the form: glued, spelt otherwise, or after the first word of code.
            {"/*mapsmith: edition=classic */\n", Edition::Current, false},
            {"/* mapsmith:edition=classic */\n", Edition::Current, false},
            {"/* Mapsmith: edition=classic */\n", Edition::Current, false},
            {"/* mapsmith: edition=classic extra */\n", Edition::Current, false},
        };
        for (const auto &c : cases)
            EXPECT_EQ(ReadAsClassic(c.head + body, c.chosen), c.classic) << c.head;
        EXPECT_FALSE(ReadAsClassic(body + "/* mapsmith: edition=classic */\n", Edition::Current));
    }

    // A comment of the form that names no edition is pointed out, and the
    // user's edition applies.
    TEST(EditionComment, UnknownEditionIsAWarningAndTheChosenOneApplies)
    {
        const std::string script = "/* mapsmith: edition=clasic */\n<PLAYER_SETUP>\nbehavior_version 2\n";
        const Analysis analysis = Analysis::Run(script, {Edition::Classic, nullptr});
        ASSERT_EQ(analysis.diagnostics.size(), 2u);
        EXPECT_EQ(analysis.diagnostics[0].code, "unknown-edition");
        EXPECT_EQ(analysis.diagnostics[0].message,
                  "'edition=clasic' names no edition: use classic, remaster, patch or current; the chosen edition "
                  "applies");
        EXPECT_EQ(script.substr(analysis.diagnostics[0].begin, analysis.diagnostics[0].end - analysis.diagnostics[0].begin),
                  "edition=clasic");
        EXPECT_EQ(analysis.diagnostics[1].code, "newer-than-edition");
    }

    // Completion offers what the script's own edition has.
    TEST(EditionComment, CompletionFollowsIt)
    {
        const auto labels = [](const std::string &script) {
            const SyntaxTree tree = Parser::Parse(script);
            std::vector<std::string> found;
            for (const CompletionItem &item :
                 Completion::At(script, tree, static_cast<std::uint32_t>(script.size()), Edition::Current).items)
                found.push_back(item.label);
            return found;
        };
        const std::string body = "<PLAYER_SETUP>\nbehavior_";
        EXPECT_EQ(labels(body), std::vector<std::string>{"behavior_version"});
        EXPECT_EQ(labels("/* mapsmith: edition=classic */\n" + body), std::vector<std::string>{});
    }

}  // namespace
}  // namespace rms
