#include "language/LanguageTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace rms {
namespace {

    namespace fs = std::filesystem;

    TEST(LanguageTables, EveryNameIsFoundAndEveryFieldCarriesThrough)
    {
        for (const SectionInfo &s : tables::Sections())
            EXPECT_EQ(tables::FindSection(s.name), &s);
        for (const CommandInfo &c : tables::Commands())
            EXPECT_EQ(tables::FindCommand(c.name), &c);
        for (const AttributeInfo &a : tables::Attributes())
            EXPECT_EQ(tables::FindAttribute(a.name), &a);
        for (const ConstantInfo &c : tables::Constants())
            EXPECT_EQ(tables::FindConstant(c.name), &c);
        for (const LabelInfo &l : tables::Labels())
            EXPECT_EQ(tables::FindLabel(l.name), &l);
        for (const KeywordInfo &k : tables::Keywords())
            EXPECT_EQ(tables::FindKeyword(k.name), &k);
        EXPECT_EQ(tables::Sections().size(), 7u);
        EXPECT_EQ(tables::Constants().size(), 1141u);
        EXPECT_EQ(tables::FindCommand("CREATE_LAND"), nullptr);  // exact case only
        EXPECT_EQ(tables::FindCommand("GRASS"), nullptr);
    }

    TEST(LanguageTables, RowsKeepTheirColumns)
    {
        const CommandInfo *land = tables::FindCommand("create_land");
        ASSERT_NE(land, nullptr);
        EXPECT_TRUE(land->block);
        EXPECT_EQ(land->tokenId, 32);
        ASSERT_EQ(land->sections.size(), 1u);
        EXPECT_EQ(tables::Sections()[land->sections[0]].name, "<LAND_GENERATION>");

        const CommandInfo *ai = tables::FindCommand("ai_info_map_type");
        ASSERT_NE(ai, nullptr);
        ASSERT_EQ(ai->args.size(), 4u);
        EXPECT_EQ(ai->args[0].kind, ArgKind::MapType);
        EXPECT_FALSE(ai->args[0].optional);
        EXPECT_TRUE(ai->args[3].optional);
        EXPECT_EQ(ai->argsText, "map_type [int] [int] [int]");

        const CommandInfo *weather = tables::FindCommand("weather_type");
        ASSERT_NE(weather, nullptr);
        EXPECT_EQ(weather->editions.since, Edition::Patch);
        EXPECT_EQ(weather->editions.removed, Edition::Current);
        EXPECT_TRUE(weather->editions.AvailableIn(Edition::Patch));
        EXPECT_FALSE(weather->editions.AvailableIn(Edition::Current));
        EXPECT_FALSE(weather->editions.AvailableIn(Edition::Remaster));

        EXPECT_TRUE(tables::FindCommand("behavior_version")->anywhere);
        const AttributeInfo *zone = tables::FindAttribute("zone");
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->commands.size(), 2u);
        EXPECT_EQ(zone->tokenId, 28);

        const ConstantInfo *vulture = tables::FindConstant("DLC_VULTURE");
        ASSERT_NE(vulture, nullptr);
        EXPECT_EQ(vulture->value, 1305);
        EXPECT_EQ(tables::Sections()[4].order, 4);
        EXPECT_EQ(tables::FindTokenName(32), "create_land");
        EXPECT_EQ(tables::FindTokenName(0), "#define");
        EXPECT_EQ(tables::FindTokenName(1), "");
        EXPECT_EQ(tables::FindTokenName(99999), "");
    }

    TEST(Edition, NamesRoundTrip)
    {
        for (const Edition e : {Edition::Classic, Edition::Remaster, Edition::Patch, Edition::Current})
            EXPECT_EQ(ParseEdition(EditionName(e)), e);
        EXPECT_EQ(ParseEdition("Current"), std::nullopt);
        EXPECT_EQ(ArgKindName(ArgKind::ObjectOrClass), "object_or_class");
        EXPECT_EQ(ConstantKindName(ConstantKind::Technology), "technology");
    }

    // Copies the real tables into a scratch folder, lets the case break one
    // file, runs the generator and returns its exit status and message.
    class TableGenerator : public ::testing::Test {
    protected:
        void SetUp() override
        {
            m_folder = fs::temp_directory_path()
                       / ("mapsmith-tablegen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                          + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(m_folder);
            fs::create_directories(m_folder / "data");
            for (const auto &entry : fs::directory_iterator(LANGUAGE_DATA_DIR))
                fs::copy_file(entry.path(), m_folder / "data" / entry.path().filename());
        }
        void TearDown() override { fs::remove_all(m_folder); }

        void Append(const std::string &file, const std::string &line)
        {
            std::ofstream(m_folder / "data" / file, std::ios::app) << line;
        }

        std::pair<int, std::string> Run()
        {
            const fs::path out = m_folder / "out.cpp";
            const fs::path ids = m_folder / "ids.h";
            const std::string command = std::string(LANGUAGE_TABLEGEN) + " " + (m_folder / "data").string() + " "
                                        + out.string() + " " + ids.string() + " 2>" + (m_folder / "err.txt").string();
            const int status = std::system(command.c_str());
            std::stringstream err;
            err << std::ifstream(m_folder / "err.txt").rdbuf();
            m_outputExists = fs::exists(out) || fs::exists(ids);
            return {WEXITSTATUS(status), err.str()};
        }

        fs::path m_folder;
        bool m_outputExists = false;
    };

    TEST_F(TableGenerator, AcceptsTheRealTables)
    {
        const auto [status, message] = Run();
        EXPECT_EQ(status, 0) << message;
        EXPECT_TRUE(m_outputExists);
    }

    TEST_F(TableGenerator, RejectsMalformedRowsWithFileAndLine)
    {
        const std::array<std::tuple<const char *, const char *, const char *>, 7> cases = {{
            {"commands.tsv", "new_command\t<NOWHERE>\tno\t\tclassic\t\tx\n", "commands.tsv:44: unknown section '<NOWHERE>'"},
            {"commands.tsv", "new_command\t<LAND_GENERATION>\tno\tnumber\tclassic\t\tx\n", "unknown argument kind 'number'"},
            {"constants.tsv", "NEW_THING\tobject\t12x\tclassic\t\n", "constants.tsv:1143: the id '12x' is not a whole number"},
            {"labels.tsv", "NEW_LABEL\tmeaning\tnewest\t\n", "unknown edition 'newest'"},
            {"sections.tsv", "<EXTRA>\tclassic\n", "sections.tsv:9: expected 4 tab-separated columns, found 2"},
            {"attributes.tsv", "zone\tcreate_land\tint\tclassic\t\tagain\n", "the name 'zone' appears twice"},
            {"commands.tsv", "new-command\t<LAND_GENERATION>\tno\t\tclassic\t\tx\n", "'new-command' cannot name an enumerator"},
        }};
        for (const auto &[file, line, expected] : cases) {
            SetUp();
            Append(file, line);
            const auto [status, message] = Run();
            EXPECT_EQ(status, 1) << file;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
            EXPECT_FALSE(m_outputExists) << "no output is left after a failure";
        }
    }

}  // namespace
}  // namespace rms
