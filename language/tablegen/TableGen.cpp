// language-tablegen: turns the TSV tables of language/data into a C++ source
// that defines the spans of LanguageTables.h. It runs at build time, so that
// replacing a TSV file and rebuilding is all it takes to teach the program a
// new name. Parsing is strict: any malformed row stops the build with the
// file, the line and what is wrong.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Row {
    int line = 0;
    std::vector<std::string> cells;
};

struct Table {
    std::string path;
    std::vector<Row> rows;

    [[noreturn]] void Fail(int line, const std::string &what) const
    {
        throw TableError(path + ":" + std::to_string(line) + ": " + what);
    }
};

std::vector<std::string> SplitTabs(const std::string &line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

// Reads a table and checks its header against the expected column names.
Table ReadTable(const std::string &folder, const std::string &name, const std::vector<std::string> &columns)
{
    Table table{folder + "/" + name, {}};
    std::ifstream in(table.path, std::ios::binary);
    if (!in)
        throw TableError(table.path + ": cannot be read");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (number == 1) {
            if (cells != columns) {
                std::string expected;
                for (const std::string &c : columns)
                    expected += (expected.empty() ? "" : ", ") + c;
                table.Fail(number, "the header must name the columns " + expected);
            }
            continue;
        }
        if (cells.size() != columns.size())
            table.Fail(number, "expected " + std::to_string(columns.size()) + " tab-separated columns, found "
                                   + std::to_string(cells.size()));
        if (cells[0].empty())
            table.Fail(number, "the name column is empty");
        table.rows.push_back({number, std::move(cells)});
    }
    if (number == 0)
        table.Fail(1, "the file is empty");
    return table;
}

const std::map<std::string, std::string> kEditions = {
    {"classic", "Classic"}, {"remaster", "Remaster"}, {"patch", "Patch"}, {"current", "Current"}};

const std::map<std::string, std::string> kArgKinds = {
    {"int", "Int"}, {"terrain", "Terrain"}, {"object", "Object"}, {"object_or_class", "ObjectOrClass"}, {"class", "Class"}, {"effect", "Effect"}, {"effect_target", "EffectTarget"}, {"effect_param", "EffectParam"}, {"resource", "Resource"}, {"map_type", "MapType"}, {"civilization", "Civilization"}, {"cliff_type", "CliffType"}, {"color_correction", "ColorCorrection"}, {"water_definition", "WaterDefinition"}, {"assign_target", "AssignTarget"}, {"name", "Name"}, {"label", "Label"}, {"file", "File"}, {"value", "Value"}};

const std::map<std::string, std::string> kConstantKinds = {
    {"terrain", "Terrain"}, {"object", "Object"}, {"class", "Class"}, {"effect", "Effect"}, {"attribute", "Attribute"}, {"resource", "Resource"}, {"map_type", "MapType"}, {"civilization", "Civilization"}, {"cliff_type", "CliffType"}, {"color_correction", "ColorCorrection"}, {"water_definition", "WaterDefinition"}, {"assign_target", "AssignTarget"}, {"player_data", "PlayerData"}, {"string_id", "StringId"}, {"technology", "Technology"}};

const std::map<std::string, std::string> kTerrainFamilies = {
    {"grass", "Grass"}, {"water", "Water"}, {"beach", "Beach"}, {"dirt", "Dirt"}, {"shallows", "Shallows"}, {"underbrush", "Underbrush"}, {"farm", "Farm"}, {"forest", "Forest"}, {"desert", "Desert"}, {"road", "Road"}, {"ice", "Ice"}, {"snow", "Snow"}, {"rock", "Rock"}, {"swamp", "Swamp"}, {"special", "Special"}};

const std::map<std::string, std::string> kTerrainWater = {
    {"no", "No"}, {"yes", "Yes"}, {"ships", "Ships"}, {"yes (by name)", "ByName"}};

std::string Quote(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::vector<std::string> SplitOn(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// Writes the source while collecting the pools the spans point into.
class SourceWriter {
public:
    std::string Editions(const Table &table, const Row &row, std::size_t sinceColumn) const
    {
        const std::string &since = row.cells[sinceColumn];
        const std::string &removed = row.cells[sinceColumn + 1];
        const auto s = kEditions.find(since);
        if (s == kEditions.end())
            table.Fail(row.line, "unknown edition '" + since + "' in the since column");
        if (removed.empty())
            return "{Edition::" + s->second + ", std::nullopt}";
        const auto r = kEditions.find(removed);
        if (r == kEditions.end())
            table.Fail(row.line, "unknown edition '" + removed + "' in the removed column");
        if (r->first == s->first)
            table.Fail(row.line, "a name cannot be removed in the edition that introduces it");
        return "{Edition::" + s->second + ", Edition::" + r->second + "}";
    }

    // "terrain [int]" -> a span into the argument pool.
    std::string Args(const Table &table, const Row &row, const std::string &text)
    {
        const std::size_t first = m_args.size();
        bool optionalSeen = false;
        for (const std::string &word : SplitOn(text, ' ')) {
            if (word.empty())
                table.Fail(row.line, "arguments must be separated by single spaces");
            const bool optional = word.size() > 2 && word.front() == '[' && word.back() == ']';
            const std::string kind = optional ? word.substr(1, word.size() - 2) : word;
            const auto k = kArgKinds.find(kind);
            if (k == kArgKinds.end())
                table.Fail(row.line, "unknown argument kind '" + word + "'");
            if (optionalSeen && !optional)
                table.Fail(row.line, "a required argument cannot follow an optional one");
            optionalSeen = optionalSeen || optional;
            m_args.push_back("{ArgKind::" + k->second + ", " + (optional ? "true" : "false") + "}");
        }
        return Span("kArgPool", first, m_args.size() - first);
    }

    std::string Indexes(std::vector<std::string> &pool, const char *name, const std::vector<int> &values)
    {
        const std::size_t first = pool.size();
        for (const int v : values)
            pool.push_back(std::to_string(v));
        return Span(name, first, values.size());
    }

    std::vector<std::string> &SectionPool() { return m_sectionIndexes; }
    std::vector<std::string> &CommandPool() { return m_commandIndexes; }

    void WritePools(std::ostream &out) const
    {
        WritePool(out, "const ArgSpec", "kArgPool", m_args);
        WritePool(out, "const std::uint8_t", "kSectionIndexPool", m_sectionIndexes);
        WritePool(out, "const std::uint16_t", "kCommandIndexPool", m_commandIndexes);
    }

private:
    static std::string Span(const char *pool, std::size_t first, std::size_t count)
    {
        if (count == 0)
            return "{}";
        return "{" + std::string(pool) + " + " + std::to_string(first) + ", " + std::to_string(count) + "}";
    }

    static void WritePool(std::ostream &out, const char *type, const char *name, const std::vector<std::string> &items)
    {
        // A pool is never empty in C++: keep one unused entry when a table has none.
        out << type << " " << name << "[] = {\n";
        for (const std::string &item : items)
            out << "    " << item << ",\n";
        if (items.empty())
            out << "    {},\n";
        out << "};\n\n";
    }

    std::vector<std::string> m_args;
    std::vector<std::string> m_sectionIndexes;
    std::vector<std::string> m_commandIndexes;
};

int ParseWhole(const Table &table, const Row &row, const std::string &text, const char *what)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < -1000000 || value > 1000000)
        table.Fail(row.line, std::string(what) + " '" + text + "' is not a whole number");
    return static_cast<int>(value);
}

void CheckUnique(const Table &table)
{
    std::set<std::string> seen;
    for (const Row &row : table.rows)
        if (!seen.insert(row.cells[0]).second)
            table.Fail(row.line, "the name '" + row.cells[0] + "' appears twice");
}

struct TokenIds {
    std::map<std::string, int> ids;  // name -> id
    std::map<std::string, std::string> in;  // name -> the tables column
};

TokenIds ReadTokenIds(const Table &table)
{
    TokenIds result;
    std::set<int> used;
    for (const Row &row : table.rows) {
        const int id = ParseWhole(table, row, row.cells[1], "the id");
        if (!used.insert(id).second)
            table.Fail(row.line, "the token id " + row.cells[1] + " appears twice");
        result.ids[row.cells[0]] = id;
        result.in[row.cells[0]] = row.cells[2];
    }
    return result;
}

// The token id of a name listed in `tableName`, or -1; token_ids rows must
// name the tables that hold them.
int TokenIdOf(const TokenIds &ids, const std::string &name, const std::string &tableName)
{
    const auto found = ids.ids.find(name);
    if (found == ids.ids.end())
        return -1;
    for (const std::string &t : SplitOn(ids.in.at(name), ','))
        if (t == tableName)
            return found->second;
    return -1;
}

const std::map<std::string, std::string> kObjectKinds = {
    {"town_centre", "TownCentre"}, {"villager", "Villager"}, {"scout", "Scout"}, {"king", "King"}, {"building", "Building"}, {"wall", "Wall"}, {"unit", "Unit"}, {"gold", "Gold"}, {"stone", "Stone"}, {"forage", "Forage"}, {"herdable", "Herdable"}, {"huntable", "Huntable"}, {"boar", "Boar"}, {"predator", "Predator"}, {"fish", "Fish"}, {"relic", "Relic"}, {"tree", "Tree"}, {"decoration", "Decoration"}, {"marker", "Marker"}};

// Object kinds by id: a row names an object constant or gives a bare id (for
// ids that only a #const reaches). Rows sharing an id must agree.
void WriteObjectKinds(const Table &kinds, const Table &constants, std::ostream &body)
{
    std::map<std::string, int> objectIds;
    for (const Row &row : constants.rows)
        if (row.cells[1] == "object")
            objectIds[row.cells[0]] = ParseWhole(constants, row, row.cells[2], "the id");
    std::map<int, std::pair<std::string, int>> byId;
    for (const Row &row : kinds.rows) {
        const std::string &object = row.cells[0];
        int id = 0;
        if (const auto named = objectIds.find(object); named != objectIds.end())
            id = named->second;
        else if (std::isdigit(static_cast<unsigned char>(object[0])))
            id = ParseWhole(kinds, row, object, "the object id");
        else
            kinds.Fail(row.line, "'" + object + "' is not an object in constants.tsv");
        const auto kind = kObjectKinds.find(row.cells[1]);
        if (kind == kObjectKinds.end())
            kinds.Fail(row.line, "unknown object kind '" + row.cells[1] + "'");
        const int footprint = ParseWhole(kinds, row, row.cells[2], "the footprint");
        if (footprint < 1 || footprint > 16)
            kinds.Fail(row.line, "the footprint must be 1 to 16");
        const auto [it, added] = byId.try_emplace(id, kind->second, footprint);
        if (!added && it->second != std::pair(kind->second, footprint))
            kinds.Fail(row.line, "'" + object + "' has the id " + std::to_string(id)
                                     + " of an earlier row with another kind or footprint");
    }
    body << "const ObjectKindInfo kObjectKinds[] = {\n";
    for (const auto &[id, row] : byId)
        body << "    {" << id << ", ObjectKind::" << row.first << ", " << row.second << "},\n";
    body << "};\n\n";
}

bool IsIdentifier(const std::string &name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// One enumerator per row, in table order, so that an enumerator's value is
// the row's index in the generated span.
void WriteEnum(const Table &table, const char *name, const char *type, bool brackets, std::ostream &out)
{
    out << "enum class " << name << " : " << type << " {\n";
    for (const Row &row : table.rows) {
        std::string word = row.cells[0];
        if (brackets)
            word = word.substr(1, word.size() - 2);
        if (!IsIdentifier(word))
            table.Fail(row.line, "'" + row.cells[0] + "' cannot name an enumerator");
        out << "    " << word << ",\n";
    }
    out << "};\n\n";
}

// Keywords as enumerators: the word without its '#' and with a trailing '_',
// since "if", "else" and "const" are C++'s own. Words that cannot make a name
// ("{", "}") get none; values stay the rows' indexes.
void WriteKeywordEnum(const Table &keywords, std::ostream &out)
{
    out << "enum class Keyword : std::uint8_t {\n";
    for (std::size_t i = 0; i < keywords.rows.size(); ++i) {
        std::string word = keywords.rows[i].cells[0];
        if (!word.empty() && word.front() == '#')
            word.erase(0, 1);
        if (IsIdentifier(word))
            out << "    " << word << "_ = " << i << ",\n";
    }
    out << "};\n\n";
}

// The header that lets code name commands, attributes, sections, keywords and
// terrain constants as ids checked by the compiler, not as strings compared at
// run time.
void GenerateIds(const std::string &folder, std::ostream &out)
{
    const Table sections = ReadTable(folder, "sections.tsv", {"name", "since", "removed", "summary"});
    const Table commands = ReadTable(folder, "commands.tsv", {"name", "section", "block", "args", "since", "removed", "summary"});
    const Table attributes = ReadTable(folder, "attributes.tsv", {"name", "commands", "args", "since", "removed", "summary"});
    const Table constants = ReadTable(folder, "constants.tsv", {"name", "kind", "id", "since", "removed"});
    const Table keywords = ReadTable(folder, "keywords.tsv", {"name", "args", "summary"});
    out << "// Generated by language-tablegen from language/data/*.tsv. Do not edit.\n"
           "#pragma once\n\n"
           "#include \"language/LanguageTables.h\"\n\n"
           "#include <cstdint>\n\n"
           "namespace rms::ids {\n\n";
    WriteEnum(sections, "Section", "std::uint8_t", true, out);
    WriteEnum(commands, "Command", "std::uint16_t", false, out);
    WriteEnum(attributes, "Attribute", "std::uint16_t", false, out);
    WriteKeywordEnum(keywords, out);
    // Constants of the kinds that code acts on, by name, with their ids.
    for (const char *kind : {"terrain", "assign_target"}) {
        out << "namespace " << kind << " {\n";
        for (const Row &row : constants.rows)
            if (row.cells[1] == kind && IsIdentifier(row.cells[0]))
                out << "    inline constexpr int " << row.cells[0] << " = "
                    << ParseWhole(constants, row, row.cells[2], "the id") << ";\n";
        out << "}  // namespace " << kind << "\n\n";
    }
    out << "inline Section SectionOf(const SectionInfo &info)\n{\n"
           "    return static_cast<Section>(&info - tables::Sections().data());\n}\n"
           "inline Command CommandOf(const CommandInfo &info)\n{\n"
           "    return static_cast<Command>(&info - tables::Commands().data());\n}\n"
           "inline Attribute AttributeOf(const AttributeInfo &info)\n{\n"
           "    return static_cast<Attribute>(&info - tables::Attributes().data());\n}\n"
           "inline Keyword KeywordOf(const KeywordInfo &info)\n{\n"
           "    return static_cast<Keyword>(&info - tables::Keywords().data());\n}\n\n"
           "}  // namespace rms::ids\n";
}

// Written only when complete, so a failed run leaves no half file behind.
bool WriteFile(const std::string &output, const std::string &text)
{
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            return false;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot be replaced\n";
        return false;
    }
    return true;
}

// A value of a column with a fixed set of words, as the enumerator's name.
const std::string &Enumerator(const Table &table, const Row &row, std::size_t column,
                              const std::map<std::string, std::string> &words, const char *what)
{
    const auto found = words.find(row.cells[column]);
    if (found == words.end())
        table.Fail(row.line, std::string("unknown ") + what + " '" + row.cells[column] + "'");
    return found->second;
}

void WriteIncludeNames(const Table &includes, std::ostream &body)
{
    std::set<std::pair<std::string, std::string>> seen;
    body << "const IncludeNameInfo kIncludeNames[] = {\n";
    for (const Row &row : includes.rows) {
        if (!seen.emplace(row.cells[0], row.cells[1]).second)
            includes.Fail(row.line, "the name '" + row.cells[1] + "' appears twice for " + row.cells[0]);
        body << "    {" << Quote(row.cells[0]) << ", " << Quote(row.cells[1]) << ", ConstantKind::"
             << Enumerator(includes, row, 2, kConstantKinds, "constant kind") << ", " << Quote(row.cells[3])
             << "},\n";
    }
    body << "};\n\n";
}

// Terrain ids run from 0 without gaps, so that an id indexes the table; the
// constants a row names must be terrain constants.
void WriteTerrainIds(const Table &terrains, const Table &constants, std::ostream &body)
{
    std::set<std::string> terrainConstants;
    for (const Row &row : constants.rows)
        if (row.cells[1] == "terrain")
            terrainConstants.insert(row.cells[0]);
    body << "const TerrainIdInfo kTerrainIds[] = {\n";
    int expected = 0;
    for (const Row &row : terrains.rows) {
        if (ParseWhole(terrains, row, row.cells[0], "the id") != expected)
            terrains.Fail(row.line, "terrain ids must run from 0 in order; expected " + std::to_string(expected));
        ++expected;
        if (!row.cells[2].empty())
            for (const std::string &name : SplitOn(row.cells[2], ','))
                if (!terrainConstants.count(name))
                    terrains.Fail(row.line, "'" + name + "' is not a terrain in constants.tsv");
        if (row.cells[5] != "yes" && row.cells[5] != "no")
            terrains.Fail(row.line, "the forest column must be yes or no");
        body << "    {" << row.cells[0] << ", " << Quote(row.cells[1]) << ", " << Quote(row.cells[2])
             << ", TerrainFamily::" << Enumerator(terrains, row, 3, kTerrainFamilies, "terrain family")
             << ", TerrainWater::" << Enumerator(terrains, row, 4, kTerrainWater, "water value") << ", "
             << (row.cells[5] == "yes" ? "true" : "false") << ", " << Quote(row.cells[6]) << ", "
             << Quote(row.cells[7]) << "},\n";
    }
    body << "};\n\n";
}

void Generate(const std::string &folder, std::ostream &out)
{
    const Table sections = ReadTable(folder, "sections.tsv", {"name", "since", "removed", "summary"});
    const Table commands = ReadTable(folder, "commands.tsv", {"name", "section", "block", "args", "since", "removed", "summary"});
    const Table attributes = ReadTable(folder, "attributes.tsv", {"name", "commands", "args", "since", "removed", "summary"});
    const Table constants = ReadTable(folder, "constants.tsv", {"name", "kind", "id", "since", "removed"});
    const Table labels = ReadTable(folder, "labels.tsv", {"name", "meaning", "since", "removed"});
    const Table keywords = ReadTable(folder, "keywords.tsv", {"name", "args", "summary"});
    const Table tokenTable = ReadTable(folder, "token_ids.tsv", {"name", "id", "tables"});
    const Table objectKinds = ReadTable(folder, "object-kinds.tsv", {"object", "kind", "footprint", "note"});
    const Table includes = ReadTable(folder, "include-names.tsv", {"include_file", "name", "kind", "meaning"});
    const Table terrains =
        ReadTable(folder, "terrain-ids.tsv", {"id", "name", "predefined", "family", "water", "forest", "minimap", "note"});
    for (const Table *t : {&sections, &commands, &attributes, &constants, &labels, &keywords, &tokenTable})
        CheckUnique(*t);
    const TokenIds tokenIds = ReadTokenIds(tokenTable);

    std::map<std::string, int> sectionIndex;
    for (const Row &row : sections.rows) {
        const std::string &name = row.cells[0];
        if (name.size() < 3 || name.front() != '<' || name.back() != '>')
            sections.Fail(row.line, "a section name is written in angle brackets: <NAME>");
        sectionIndex[name] = static_cast<int>(sectionIndex.size());
    }
    std::map<std::string, int> commandIndex;
    for (const Row &row : commands.rows)
        commandIndex[row.cells[0]] = static_cast<int>(commandIndex.size());
    for (const Row &row : tokenTable.rows) {
        for (const std::string &t : SplitOn(row.cells[2], ',')) {
            const Table *owner = t == "sections" ? &sections : t == "commands" ? &commands
                                                           : t == "attributes" ? &attributes
                                                           : t == "keywords"   ? &keywords
                                                                               : nullptr;
            if (!owner)
                tokenTable.Fail(row.line, "unknown table '" + t + "' in the tables column");
            const bool listed = std::any_of(owner->rows.begin(), owner->rows.end(),
                                            [&](const Row &r) { return r.cells[0] == row.cells[0]; });
            if (!listed)
                tokenTable.Fail(row.line, "'" + row.cells[0] + "' is not in " + t + ".tsv");
        }
    }

    SourceWriter writer;
    std::ostringstream body;

    body << "const SectionInfo kSections[] = {\n";
    for (const Row &row : sections.rows)
        body << "    {" << Quote(row.cells[0]) << ", " << writer.Editions(sections, row, 1) << ", "
             << Quote(row.cells[3]) << ", " << TokenIdOf(tokenIds, row.cells[0], "sections") << ", "
             << sectionIndex[row.cells[0]] << "},\n";
    body << "};\n\n";

    body << "const CommandInfo kCommands[] = {\n";
    for (const Row &row : commands.rows) {
        const bool anywhere = row.cells[1] == "*";
        std::vector<int> indexes;
        if (!anywhere) {
            for (const std::string &s : SplitOn(row.cells[1], ',')) {
                const auto found = sectionIndex.find(s);
                if (found == sectionIndex.end())
                    commands.Fail(row.line, "unknown section '" + s + "'");
                indexes.push_back(found->second);
            }
        }
        if (row.cells[2] != "yes" && row.cells[2] != "no")
            commands.Fail(row.line, "the block column must be yes or no");
        body << "    {" << Quote(row.cells[0]) << ", "
             << writer.Indexes(writer.SectionPool(), "kSectionIndexPool", indexes) << ", "
             << (anywhere ? "true" : "false") << ", " << (row.cells[2] == "yes" ? "true" : "false") << ", "
             << writer.Args(commands, row, row.cells[3]) << ", " << Quote(row.cells[3]) << ", "
             << writer.Editions(commands, row, 4) << ", " << Quote(row.cells[6]) << ", "
             << TokenIdOf(tokenIds, row.cells[0], "commands") << "},\n";
    }
    body << "};\n\n";

    body << "const AttributeInfo kAttributes[] = {\n";
    for (const Row &row : attributes.rows) {
        std::vector<int> indexes;
        for (const std::string &c : SplitOn(row.cells[1], ',')) {
            const auto found = commandIndex.find(c);
            if (found == commandIndex.end())
                attributes.Fail(row.line, "unknown command '" + c + "'");
            indexes.push_back(found->second);
        }
        body << "    {" << Quote(row.cells[0]) << ", "
             << writer.Indexes(writer.CommandPool(), "kCommandIndexPool", indexes) << ", "
             << writer.Args(attributes, row, row.cells[2]) << ", " << Quote(row.cells[2]) << ", "
             << writer.Editions(attributes, row, 3) << ", " << Quote(row.cells[5]) << ", "
             << TokenIdOf(tokenIds, row.cells[0], "attributes") << "},\n";
    }
    body << "};\n\n";

    body << "const ConstantInfo kConstants[] = {\n";
    for (const Row &row : constants.rows) {
        const auto kind = kConstantKinds.find(row.cells[1]);
        if (kind == kConstantKinds.end())
            constants.Fail(row.line, "unknown constant kind '" + row.cells[1] + "'");
        const int value = ParseWhole(constants, row, row.cells[2], "the id");
        body << "    {" << Quote(row.cells[0]) << ", ConstantKind::" << kind->second << ", " << value << ", "
             << writer.Editions(constants, row, 3) << "},\n";
    }
    body << "};\n\n";

    body << "const LabelInfo kLabels[] = {\n";
    for (const Row &row : labels.rows)
        body << "    {" << Quote(row.cells[0]) << ", " << Quote(row.cells[1]) << ", "
             << writer.Editions(labels, row, 2) << "},\n";
    body << "};\n\n";

    body << "const KeywordInfo kKeywords[] = {\n";
    for (const Row &row : keywords.rows)
        body << "    {" << Quote(row.cells[0]) << ", " << writer.Args(keywords, row, row.cells[1]) << ", "
             << Quote(row.cells[1]) << ", " << Quote(row.cells[2]) << ", "
             << TokenIdOf(tokenIds, row.cells[0], "keywords") << "},\n";
    body << "};\n\n";

    // Sorted by id, so that FindTokenName can search it.
    std::vector<std::pair<int, std::string>> byId;
    for (const auto &[name, id] : tokenIds.ids)
        byId.emplace_back(id, name);
    std::sort(byId.begin(), byId.end());
    body << "const TokenIdInfo kTokenIds[] = {\n";
    for (const auto &[id, name] : byId)
        body << "    {" << Quote(name) << ", " << id << "},\n";
    body << "};\n\n";

    WriteObjectKinds(objectKinds, constants, body);
    WriteIncludeNames(includes, body);
    WriteTerrainIds(terrains, constants, body);

    out << "// Generated by language-tablegen from language/data/*.tsv. Do not edit.\n"
           "#include \"language/LanguageTables.h\"\n"
           "#include \"language/ObjectKindTable.h\"\n\n"
           "#include <iterator>\n"
           "#include <optional>\n\n"
           "namespace rms::tables {\nnamespace {\n\n";
    writer.WritePools(out);
    out << body.str();
    out << "static_assert(std::size(kSections) + std::size(kCommands) + std::size(kAttributes) + "
           "std::size(kConstants) + std::size(kLabels) + std::size(kKeywords) < 0xFFFF,\n"
           "              \"the name index numbers names in 16 bits\");\n\n";
    out << "}  // namespace\n\n";
    const std::pair<const char *, const char *> accessors[] = {
        {"Sections", "SectionInfo"}, {"Commands", "CommandInfo"}, {"Attributes", "AttributeInfo"}, {"Constants", "ConstantInfo"}, {"Labels", "LabelInfo"}, {"Keywords", "KeywordInfo"}, {"TokenIds", "TokenIdInfo"}, {"IncludeNames", "IncludeNameInfo"}, {"TerrainIds", "TerrainIdInfo"}, {"ObjectKinds", "ObjectKindInfo"}};
    for (const auto &[name, type] : accessors)
        out << "std::span<const " << type << "> " << name << "() { return k" << name << "; }\n";
    out << "\n}  // namespace rms::tables\n";
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::cerr << "usage: language-tablegen DATA_FOLDER OUTPUT.cpp OUTPUT_IDS.h\n";
        return 2;
    }
    std::ostringstream text, ids;
    try {
        Generate(argv[1], text);
        GenerateIds(argv[1], ids);
    } catch (const TableError &error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return WriteFile(argv[2], text.str()) && WriteFile(argv[3], ids.str()) ? 0 : 1;
}
