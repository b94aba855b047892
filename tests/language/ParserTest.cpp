/*
 * Checks Parser::Parse by rendering each tree with DumpTree and comparing the text with an
 * expected string, one parameterised case per kCases row. The rows cover normal syntax and error
 * recovery. Separate tests then check the section a node falls under, node offsets, NodeAt lookup,
 * the definitions and references tables, and a script nested 400000 levels deep.
 */
#include "tests/language/TreeDump.h"

#include "language/SyntaxTree.h"

#include <gtest/gtest.h>

namespace rms {
namespace {

    // name becomes the gtest case name, so it must contain only letters, digits and underscores.
    // tree is the expected DumpTree text.
    struct ParseCase {
        const char *name;
        const char *script;
        const char *tree;
    };

    // The rows cover several rules. An attribute whose next word is another statement gets no
    // argument. A #const name in statement position is parsed as a command or attribute and marked
    // @, but it stays a plain argument elsewhere. "!" marks a block or container that was never
    // closed, and endif can close an open If while the brace block inside it stays marked "!".
    const ParseCase kCases[] = {
        {"SectionsAndCommands", "<LAND_GENERATION> base_terrain GRASS create_land { terrain_type WATER land_percent 20 }",
         "Section:<LAND_GENERATION> Command:base_terrain[GRASS] Command:create_land{(Attr:terrain_type[WATER] "
         "Attr:land_percent[20])}"},
        {"BaseTerrainIsAnAttributeInsideABlock", "create_terrain DESERT { base_terrain GRASS }",
         "Command:create_terrain[DESERT]{(Attr:base_terrain[GRASS])}"},
        {"OptionalArgumentsOnlyWhenAValueFollows", "ai_info_map_type MAP_TYPE_LAND 1 0 random_placement",
         "Command:ai_info_map_type[MAP_TYPE_LAND 1 0] Command:random_placement"},
        {"ArgumentsStopAtTheNextStatement", "create_object { number_of_objects set_gaia_object_only }",
         "Command:create_object{(Attr:number_of_objects Attr:set_gaia_object_only)}"},
        {"MathExpressionIsOneArgument", "#const A 2 create_land { land_percent ( A + 3 ) zone (A+1) }",
         "Dir:#const[A 2] Command:create_land{(Attr:land_percent[( A + 3 )] Attr:zone[(A+1)])}"},
        {"Directives", "#define X #const Y rnd(1,3) #include_drs file.inc 40 #includeXS x.xs",
         "Dir:#define[X] Dir:#const[Y rnd(1,3)] Dir:#include_drs[file.inc 40] Dir:#includeXS[x.xs]"},
        {"IfTree", "if A x elseif B y else z endif",
         "If:if(Branch:if[A](Unknown:x) Branch:elseif[B](Unknown:y) Branch:else(Unknown:z))"},
        {"IfInsideABlock", "create_land { if A zone 1 else zone 2 endif }",
         "Command:create_land{(If:if(Branch:if[A](Attr:zone[1]) Branch:else(Attr:zone[2])))}"},
        {"RandomBlock", "start_random percent_chance 30 #define A percent_chance 70 #define B end_random",
         "Random:start_random(Chance:percent_chance[30](Dir:#define[A]) Chance:percent_chance[70](Dir:#define[B]))"},
        {"TokenAliasWhereAStatementIsExpected", "#const L 32 #const T 21 L { T GRASS }",
         "Dir:#const[L 32] Dir:#const[T 21] Command:L@{(Attr:T@[GRASS])}"},
        {"AliasInArgumentPositionIsANumber", "#const L 32 create_land { land_percent L }",
         "Dir:#const[L 32] Command:create_land{(Attr:land_percent[L])}"},
        {"CommentsAreSkipped", "create_land /* { */ { /* zone 1 */ zone 2 }",
         "Command:create_land{(Attr:zone[2])}"},
        // Recovery: every word lands somewhere, and parsing goes on.
        {"UnknownWordTakesItsArguments", "create_land { lnd_percent 30 zone 1 }",
         "Command:create_land{(Unknown:lnd_percent[30] Attr:zone[1])}"},
        {"UnknownWordWithABlock", "create_lnd { zone 1 }", "Unknown:create_lnd{(Attr:zone[1])}"},
        {"MissingCloseBraceEndsAtTheNextCommand", "create_land { zone 1 create_land { zone 2 }",
         "Command:create_land{(Attr:zone[1])! Command:create_land{(Attr:zone[2])}"},
        {"MissingCloseBraceEndsAtTheNextSection", "create_land { zone 1 <OBJECTS_GENERATION>",
         "Command:create_land{(Attr:zone[1])! Section:<OBJECTS_GENERATION>"},
        {"StrayBraces", "} { zone 1 }", "Unknown:} Unknown:{{(Attr:zone[1])}"},
        {"UnmatchedConditionalWords", "elseif A else endif end_random",
         "Unknown:elseif[A] Unknown:else Unknown:endif Unknown:end_random"},
        {"UnclosedIfAndRandom", "if A start_random percent_chance 10",
         "If:if(Branch:if[A](Random:start_random(Chance:percent_chance[10])!))!"},
        {"ChanceOutsideRandom", "percent_chance 10 zone 1", "Chance:percent_chance[10] Attr:zone[1]"},
        {"EndifClosesAnUnclosedBlock", "if A create_land { zone 1 endif",
         "If:if(Branch:if[A](Command:create_land{(Attr:zone[1])!))"},
    };

    class ParserCases : public ::testing::TestWithParam<ParseCase> { };

    TEST_P(ParserCases, BuildsTheExpectedTree)
    {
        const ParseCase &c = GetParam();
        const SyntaxTree tree = Parser::Parse(c.script);
        EXPECT_EQ(DumpTree(c.script, tree), c.tree);
    }

    // The name generator turns each row's name into the instantiated test's suffix.
    INSTANTIATE_TEST_SUITE_P(Parser, ParserCases, ::testing::ValuesIn(kCases),
                             [](const auto &info) { return std::string(info.param.name); });

    TEST(Parser, SectionInForceAndRanges)
    {
        // random_placement comes before any section header, so the root has three children: the
        // command, the header and create_land. Commands are siblings of their section header, not
        // its children.
        const std::string script = "random_placement\n<LAND_GENERATION>\ncreate_land\n{\n  zone 1\n}\n";
        const SyntaxTree tree = Parser::Parse(script);
        ASSERT_EQ(tree.Children(tree.Root()).size(), 3u);
        const Node &placement = tree.nodes[tree.Children(tree.Root())[0]];
        // A statement before the first section header has no section in force.
        EXPECT_EQ(placement.sectionIndex, kNone);
        const NodeIndex land = tree.Children(tree.Root())[2];
        EXPECT_EQ(tree.nodes[land].sectionIndex, 1u);
        EXPECT_EQ(tree.BeginOffset(land), script.find("create_land"));
        // The end offset is exclusive, one past the closing brace, so the block belongs to the
        // command's range.
        EXPECT_EQ(tree.EndOffset(land), script.rfind('}') + 1);
        const NodeIndex zone = tree.Children(land)[0];
        // An offset inside "zone" resolves to the deepest node covering it, the attribute. The
        // offset of '{' resolves to the command that owns the block.
        EXPECT_EQ(tree.NodeAt(static_cast<std::uint32_t>(script.find("zone") + 2)), zone);
        EXPECT_EQ(tree.NodeAt(static_cast<std::uint32_t>(script.find('{'))), land);
        // Offset 0 falls on random_placement. The expected value is that node when it parsed as a
        // Command, and otherwise 0, the root.
        EXPECT_EQ(tree.NodeAt(0), placement.kind == NodeKind::Command ? tree.Children(tree.Root())[0] : 0u);
        // An offset at the end of the text is past every token, so it maps to the root, 0.
        EXPECT_EQ(tree.NodeAt(static_cast<std::uint32_t>(script.size())), 0u);
    }

    TEST(Parser, DefinitionsAndReferences)
    {
        // B is defined twice and each definition gets its own entry, so there are four. Only the
        // uses in if conditions and arguments are recorded as references: A resolves to entry 0,
        // NOPE to -1, and the B in zone B to entry 1, the first definition.
        const std::string script = "#define A #const B 5 #const C GRASS #const B 6 if A endif if NOPE endif "
                                   "create_land { zone B }";
        const SyntaxTree tree = Parser::Parse(script);
        ASSERT_EQ(tree.definitions.size(), 4u);
        EXPECT_EQ(tree.definitions[0].name, "A");
        EXPECT_EQ(tree.definitions[0].kind, DefinitionKind::Define);
        EXPECT_TRUE(tree.definitions[1].hasNumber);
        EXPECT_EQ(tree.definitions[1].number, 5);
        EXPECT_TRUE(tree.definitions[2].hasNumber);  // a predefined constant's value
        EXPECT_EQ(tree.definitions[3].number, 6);
        std::vector<std::pair<std::string, int>> refs;
        for (const Reference &r : tree.references)
            refs.emplace_back(std::string(tree.lex.tokens[r.token].Text(script)), r.definition);
        EXPECT_EQ(refs, (std::vector<std::pair<std::string, int>>{{"A", 0}, {"NOPE", -1}, {"B", 1}}));
        // The flag stays false here and becomes true once an #include_drs directive is present.
        EXPECT_FALSE(tree.includesBuiltIn);
        EXPECT_TRUE(Parser::Parse("#include_drs x.inc").includesBuiltIn);
    }

    TEST(Parser, DeepNestingNeedsNoRecursion)
    {
        std::string script;
        // Each repetition opens an If, its Branch, a Random and its Chance, and none is closed.
        // That gives 4 nodes per repetition plus the root, with each one nested in the one before.
        for (int i = 0; i < 100000; ++i)
            script += "if A start_random percent_chance 5 ";
        const SyntaxTree tree = Parser::Parse(script);
        EXPECT_EQ(tree.nodes.size(), 1u + 4u * 100000u);
    }

}  // namespace
}  // namespace rms
