/*
 * Checks the generated language tables against each other and against their TSV sources: each name
 * lookup returns its own row, each TSV row can be found, and chosen rows keep their columns,
 * edition ranges and generated ids. The TableGenerator fixture copies the real TSV files into a
 * scratch folder, lets a case append one bad row, runs the generator as a child process and reads
 * back its exit status and error output. A rejected table must give status 1, a message naming the
 * file and line of the bad row, and no output file.
 */
#include "language/LanguageIds.h"
#include "language/LanguageTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace rms {
namespace {

    namespace fs = std::filesystem;

    TEST(LanguageTables, EveryNameIsFoundAndEveryFieldCarriesThrough)
    {
        // Each lookup must return the address of the very row it was found from, not a copy or
        // another row with the same name.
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
        // Lookups compare names exactly, and "GRASS" is a constant, so the command lookup must not
        // find it.
        EXPECT_EQ(tables::FindCommand("CREATE_LAND"), nullptr);  // exact case only
        EXPECT_EQ(tables::FindCommand("GRASS"), nullptr);
    }

    // The rows of a TSV file of language/data, split at tabs, header left out.
    std::vector<std::vector<std::string>> TsvRows(const std::string &file)
    {
        // Lines ending in CR have it removed first, so TSV files with CRLF endings split the same
        // as LF ones; the first line is the header and empty lines are skipped.
        std::ifstream in(fs::path(LANGUAGE_DATA_DIR) / file, std::ios::binary);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        for (bool header = true; std::getline(in, line); header = false) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (header || line.empty())
                continue;
            std::vector<std::string> cells;
            std::istringstream fields(line);
            // getline gives an empty cell between two adjacent tabs but none after a final tab, so
            // later at() calls throw on a row too short, which fails the test.
            for (std::string cell; std::getline(fields, cell, '\t');)
                cells.push_back(cell);
            rows.push_back(std::move(cells));
        }
        return rows;
    }

    // Every row of every table reaches the program: a row the generator
    // dropped, or a table it never read, would leave a name unknown.
    TEST(LanguageTables, EveryTsvRowIsInTheGeneratedTables)
    {
        using Finder = bool (*)(const std::string &);
        // Each lambda captures nothing, so it converts to the plain function pointer Finder,
        // letting one loop test every name table.
        const std::pair<const char *, Finder> named[] = {
            {"sections.tsv", [](const std::string &n) { return tables::FindSection(n) != nullptr; }},
            {"commands.tsv", [](const std::string &n) { return tables::FindCommand(n) != nullptr; }},
            {"attributes.tsv", [](const std::string &n) { return tables::FindAttribute(n) != nullptr; }},
            {"constants.tsv", [](const std::string &n) { return tables::FindConstant(n) != nullptr; }},
            {"labels.tsv", [](const std::string &n) { return tables::FindLabel(n) != nullptr; }},
            {"keywords.tsv", [](const std::string &n) { return tables::FindKeyword(n) != nullptr; }},
        };
        for (const auto &[file, find] : named) {
            const auto rows = TsvRows(file);
            EXPECT_FALSE(rows.empty()) << file;
            for (const auto &row : rows)
                EXPECT_TRUE(find(row.at(0))) << file << ": " << row.at(0);
        }
        // token_ids.tsv holds the name in column 0 and the id in column 1; each id must map back
        // to exactly that name.
        for (const auto &row : TsvRows("token_ids.tsv"))
            EXPECT_EQ(tables::FindTokenName(std::stoi(row.at(1))), row.at(0));
        const auto includes = TsvRows("include-names.tsv");
        // include-names are compared by position, so the generated list must keep the file's row
        // order as well as its count.
        ASSERT_EQ(tables::IncludeNames().size(), includes.size());
        for (std::size_t i = 0; i < includes.size(); ++i) {
            EXPECT_EQ(tables::IncludeNames()[i].file, includes[i].at(0));
            EXPECT_EQ(tables::IncludeNames()[i].name, includes[i].at(1));
            EXPECT_EQ(ConstantKindName(tables::IncludeNames()[i].kind), includes[i].at(2));
        }
        const auto terrains = TsvRows("terrain-ids.tsv");
        ASSERT_EQ(tables::TerrainIds().size(), terrains.size());
        for (const auto &row : terrains) {
            // The id column is looked up, and the row's name and predefined constant must match
            // columns 1 and 2.
            const TerrainIdInfo *terrain = tables::FindTerrainId(std::stoi(row.at(0)));
            ASSERT_NE(terrain, nullptr) << row.at(0);
            EXPECT_EQ(terrain->name, row.at(1));
            EXPECT_EQ(terrain->predefined, row.at(2));
        }
    }

    TEST(LanguageTables, TerrainIdsCarryTheirDrawingFacts)
    {
        // Id 1 is the water row; the expected facts for each id come straight from the table.
        const TerrainIdInfo *water = tables::FindTerrainId(1);
        ASSERT_NE(water, nullptr);
        EXPECT_EQ(water->predefined, "WATER");
        EXPECT_EQ(water->family, TerrainFamily::Water);
        EXPECT_EQ(water->water, TerrainWater::Yes);
        EXPECT_FALSE(water->forest);
        const TerrainIdInfo *oak = tables::FindTerrainId(10);
        EXPECT_EQ(oak->family, TerrainFamily::Forest);
        EXPECT_TRUE(oak->forest);
        EXPECT_EQ(tables::FindTerrainId(26)->water, TerrainWater::Ships);
        EXPECT_EQ(tables::FindTerrainId(97)->water, TerrainWater::ByName);
        // A terrain row may have an empty predefined name.
        EXPECT_EQ(tables::FindTerrainId(7)->predefined, "");  // farms: only a #const reaches them
        // Ids run from 0 to the table's size minus one; -1 and the size itself lie just outside
        // and find nothing.
        EXPECT_EQ(tables::FindTerrainId(-1), nullptr);
        EXPECT_EQ(tables::FindTerrainId(static_cast<int>(tables::TerrainIds().size())), nullptr);
        // Descriptive labels are not script names.
        EXPECT_EQ(tables::FindConstant(tables::FindTerrainId(7)->name), nullptr);
    }

    // The generated ids that code switches on stand for the rows they name.
    TEST(LanguageTables, GeneratedIdsNameTheirRows)
    {
        // Each generated enumerator must equal what the Of function gives for the row of the same
        // name, so code switching on an id means the row it names.
        EXPECT_EQ(ids::CommandOf(*tables::FindCommand("create_land")), ids::Command::create_land);
        EXPECT_EQ(ids::CommandOf(*tables::FindCommand("create_object")), ids::Command::create_object);
        EXPECT_EQ(ids::AttributeOf(*tables::FindAttribute("second_object")), ids::Attribute::second_object);
        EXPECT_EQ(ids::SectionOf(*tables::FindSection("<OBJECTS_GENERATION>")), ids::Section::OBJECTS_GENERATION);
        // Keyword enumerators end in an underscore, since names such as if and else are C++
        // keywords and "#" cannot appear in an identifier.
        const std::pair<std::string_view, ids::Keyword> keywords[] = {
            {"#define", ids::Keyword::define_},
            {"#undefine", ids::Keyword::undefine_},
            {"#const", ids::Keyword::const_},
            {"#include_drs", ids::Keyword::include_drs_},
            {"#include", ids::Keyword::include_},
            {"#includeXS", ids::Keyword::includeXS_},
            {"if", ids::Keyword::if_},
            {"else", ids::Keyword::else_},
            {"end_random", ids::Keyword::end_random_},
        };
        for (const auto &[name, id] : keywords) {
            const KeywordInfo *info = tables::FindKeyword(name);
            ASSERT_NE(info, nullptr) << name;
            EXPECT_EQ(ids::KeywordOf(*info), id) << name;
        }
        // The generated terrain constant must hold the same value as the WATER row in the
        // constants table.
        EXPECT_EQ(ids::terrain::WATER, tables::FindConstant("WATER")->value);
    }

    TEST(LanguageTables, RowsKeepTheirColumns)
    {
        const CommandInfo *land = tables::FindCommand("create_land");
        ASSERT_NE(land, nullptr);
        EXPECT_TRUE(land->block);
        EXPECT_EQ(land->tokenId, 32);
        // The sections field holds indexes into Sections(), here pointing at the land generation
        // section.
        ASSERT_EQ(land->sections.size(), 1u);
        EXPECT_EQ(tables::Sections()[land->sections[0]].name, "<LAND_GENERATION>");

        const CommandInfo *ai = tables::FindCommand("ai_info_map_type");
        ASSERT_NE(ai, nullptr);
        // The argument list keeps every argument's kind and whether it is optional, and argsText
        // keeps the text written for them, with optional ones in brackets.
        ASSERT_EQ(ai->args.size(), 4u);
        EXPECT_EQ(ai->args[0].kind, ArgKind::MapType);
        EXPECT_FALSE(ai->args[0].optional);
        EXPECT_TRUE(ai->args[3].optional);
        EXPECT_EQ(ai->argsText, "map_type [int] [int] [int]");

        const CommandInfo *weather = tables::FindCommand("weather_type");
        ASSERT_NE(weather, nullptr);
        // An edition range runs from since up to, but not including, removed: weather_type exists
        // in Patch but not in Current, and not in Remaster, which comes before Patch.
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
        // FindTokenName gives "" both for an id inside the table's range that has no name and for
        // one far past its end.
        EXPECT_EQ(tables::FindTokenName(0), "#define");
        EXPECT_EQ(tables::FindTokenName(1), "");
        EXPECT_EQ(tables::FindTokenName(99999), "");
    }

    TEST(Edition, NamesRoundTrip)
    {
        for (const Edition e : {Edition::Classic, Edition::Remaster, Edition::Patch, Edition::Current})
            EXPECT_EQ(ParseEdition(EditionName(e)), e);
        // Edition names are matched exactly, so a capital letter is rejected.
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
            // The random seed and the test's name are part of the folder's name, so each test gets
            // its own folder; anything left from an earlier run is removed first.
            m_folder = fs::temp_directory_path()
                       / ("mapsmith-tablegen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
                          + ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(m_folder);
            fs::create_directories(m_folder / "data");
            // Every file of the real data folder is copied, so a case changes one table while all
            // the others stay valid.
            for (const auto &entry : fs::directory_iterator(LANGUAGE_DATA_DIR))
                fs::copy_file(entry.path(), m_folder / "data" / entry.path().filename());
        }
        void TearDown() override { fs::remove_all(m_folder); }

        void Append(const std::string &file, const std::string &line)
        {
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before Run starts the generator.
            std::ofstream(m_folder / "data" / file, std::ios::app) << line;
        }

        std::pair<int, std::string> Run()
        {
            const fs::path out = m_folder / "out.cpp";
            const fs::path ids = m_folder / "ids.h";
            // The generator takes the data folder, the table source to write and the ids header to
            // write; its error output is redirected into err.txt, which is read back after it
            // exits.
            const std::string command = std::string(LANGUAGE_TABLEGEN) + " " + (m_folder / "data").string() + " "
                                        + out.string() + " " + ids.string() + " 2>" + (m_folder / "err.txt").string();
            const int status = std::system(command.c_str());
            std::stringstream err;
            err << std::ifstream(m_folder / "err.txt").rdbuf();
            // True if either output file exists; a failed run must leave neither.
            m_outputExists = fs::exists(out) || fs::exists(ids);
            // WEXITSTATUS extracts the program's own exit code from the status that system
            // returns.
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
        // Each case names a table, a bad row to append and the message the generator must give for
        // it.
        const std::array<std::tuple<const char *, const char *, const char *>, 11> cases = {{
            {"commands.tsv", "new_command\t<NOWHERE>\tno\t\tclassic\t\tx\n", "unknown section '<NOWHERE>'"},
            {"commands.tsv", "new_command\t<LAND_GENERATION>\tno\tnumber\tclassic\t\tx\n", "unknown argument kind 'number'"},
            {"constants.tsv", "NEW_THING\tobject\t12x\tclassic\t\n", "the id '12x' is not a whole number"},
            {"labels.tsv", "NEW_LABEL\tmeaning\tnewest\t\n", "unknown edition 'newest'"},
            {"sections.tsv", "<EXTRA>\tclassic\n", "expected 4 tab-separated columns, found 2"},
            {"attributes.tsv", "zone\tcreate_land\tint\tclassic\t\tagain\n", "the name 'zone' appears twice"},
            {"include-names.tsv", "F_seasons.inc\tVODA\tterrain\tagain\n", "the name 'VODA' appears twice for F_seasons.inc"},
            {"include-names.tsv", "x.inc\tNAME\tshape\tx\n", "unknown constant kind 'shape'"},
            {"terrain-ids.tsv", "200\tx\t\tgrass\tno\tno\tgreen\t\n", "terrain ids must run from 0 in order"},
            {"terrain-ids.tsv", "131\tx\tGRAS\tgrass\tno\tno\tgreen\t\n", "'GRAS' is not a terrain in constants.tsv"},
            {"commands.tsv", "new-command\t<LAND_GENERATION>\tno\t\tclassic\t\tx\n", "'new-command' cannot name an enumerator"},
        }};
        for (const auto &[file, line, expected] : cases) {
            // SetUp runs again for each case, replacing the copies with fresh ones, so only this
            // case's row is bad and earlier rows do not pile up.
            SetUp();
            // The appended row's line: the message names the file and the line.
            std::ifstream table(m_folder / "data" / file, std::ios::binary);
            // The number of newlines in the file, plus one, is the number the appended row's line
            // gets when the copied file ends in a newline; it is counted before appending.
            const auto row = std::count(std::istreambuf_iterator<char>(table), {}, '\n') + 1;
            Append(file, line);
            const auto [status, message] = Run();
            EXPECT_EQ(status, 1) << file;
            // The message must contain the file, the appended row's line number and the expected
            // text, joined by colons.
            const std::string where = std::string(file) + ":" + std::to_string(row) + ": " + expected;
            EXPECT_NE(message.find(where), std::string::npos) << message << "\nexpected " << where;
            EXPECT_FALSE(m_outputExists) << "no output is left after a failure";
        }
    }

}  // namespace
}  // namespace rms
