#pragma once

#include "language/LanguageTables.h"
#include "language/Lexer.h"
#include "language/NameIndex.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

using NodeIndex = std::uint32_t;
inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

enum class NodeKind : std::uint8_t {
    Script,  // the root
    SectionHeader,  // "<LAND_GENERATION>"; a leaf: a section lasts until the next header
    Command,  // a command with its arguments; children: its block's contents
    Attribute,  // an attribute with its arguments, inside a block
    Directive,  // #define, #undefine, #const, #include_drs, #include, #includeXS
    If,  // if ... endif; children: Branch nodes
    Branch,  // one if/elseif/else branch; children: its statements
    Random,  // start_random ... end_random; children: Chance nodes
    Chance,  // percent_chance N and the statements up to the next one
    Unknown,  // a word where a statement was expected (unknown, misplaced, stray)
};

// One argument: usually one token; a math expression "(A + B)" spans several.
struct Argument {
    std::uint32_t firstToken = 0;
    std::uint32_t tokenCount = 1;
    ArgKind expected = ArgKind::Int;
    // A single token that is a whole number (ParseWholeNumber): the parser
    // reads it while its bytes are at hand, the checker only for its value.
    bool wholeNumber = false;
    // What the tables know of the first token (NameIndex::Number): the
    // parser has looked it up already, so the checker need not again.
    std::uint16_t name = 0;
};

struct Node {
    NodeKind kind = NodeKind::Script;
    // The statement word is a #const whose value is this node's token id.
    bool aliased = false;
    // What the word is, where known (NameIndex::Number, 0 when unknown); the
    // kind tells which of the entry's tables applies: the section for
    // headers, the command, the attribute, or the keyword for the other
    // kinds (directives, if/elseif/else, percent_chance, stray words). Two
    // bytes rather than a pointer: a script has a node per two tokens.
    std::uint16_t name = 0;
    NodeIndex parent = kNone;
    std::uint32_t firstToken = kNone;  // the statement's own word (kNone for the root)
    std::uint32_t endToken = kNone;  // one past the last token of the whole node

    // The section in force where the statement stands (textual order), or kNone.
    std::uint32_t sectionIndex = kNone;  // index into tables::Sections()

    // Blocks: the token of "{" (kNone when missing).
    std::uint32_t openBrace = kNone;
    // The token that closes the node (kNone when missing): the "}" of a
    // block, or the "endif" / "end_random" of an If / Random, which never
    // have a block.
    std::uint32_t closeToken = kNone;

    // Where the children and arguments lie in the tree's shared arrays: one
    // allocation per tree rather than two per node. Read them through
    // SyntaxTree::Children and SyntaxTree::Args.
    std::uint32_t firstChild = 0;
    std::uint32_t childCount = 0;
    std::uint32_t firstArg = 0;
    std::uint32_t argCount = 0;

    // A block that branches share ("if A create_object X else create_object
    // Y endif { ... }"): a command node whose first word is its "{", named
    // after the first head; the heads' openBrace points at it, past their end.
    bool IsSharedBlock() const { return kind == NodeKind::Command && openBrace != kNone && firstToken == openBrace; }
    bool HasSharedBlock() const { return openBrace != kNone && openBrace >= endToken; }

    const SectionInfo *Section() const
    {
        return kind == NodeKind::SectionHeader && name ? Entry().section : nullptr;
    }
    const CommandInfo *Command() const { return kind == NodeKind::Command && name ? Entry().command : nullptr; }
    const AttributeInfo *Attribute() const
    {
        return kind == NodeKind::Attribute && name ? Entry().attribute : nullptr;
    }
    const KeywordInfo *Keyword() const
    {
        const bool keywordKind = kind != NodeKind::Script && kind != NodeKind::SectionHeader
                                 && kind != NodeKind::Command && kind != NodeKind::Attribute;
        return keywordKind && name ? Entry().keyword : nullptr;
    }

private:
    const NameEntry &Entry() const { return *NameIndex::Instance().ByNumber(name); }
};

enum class DefinitionKind : std::uint8_t {
    Define,
    Const
};

// A name the script defines itself with #define or #const.
struct Definition {
    std::string name;
    DefinitionKind kind = DefinitionKind::Define;
    std::uint32_t nameToken = 0;
    NodeIndex node = 0;  // the Directive
    bool hasNumber = false;  // #const with a plain number
    double number = 0;
};

// A use of a name of the script's own (in an argument or an if test).
struct Reference {
    std::uint32_t token = 0;
    std::int32_t definition = -1;  // first definition of that name, -1 if none
};

// The parsed structure of a script. Token offsets refer to the text the tree
// was parsed from; the tree does not own it.
struct SyntaxTree {
    LexResult lex;
    std::vector<Node> nodes;  // nodes[0] is the root
    std::vector<NodeIndex> children;  // each node's children, in script order, one run per node
    std::vector<Argument> args;  // each node's arguments, one run per node
    std::vector<Definition> definitions;
    std::vector<Reference> references;
    bool includesBuiltIn = false;  // the script has #include_drs (#include has no effect)

    const Node &Root() const { return nodes.front(); }
    std::span<const NodeIndex> Children(const Node &node) const
    {
        return std::span<const NodeIndex>(children).subspan(node.firstChild, node.childCount);
    }
    std::span<const NodeIndex> Children(NodeIndex node) const { return Children(nodes[node]); }
    std::span<const Argument> Args(const Node &node) const
    {
        return std::span<const Argument>(args).subspan(node.firstArg, node.argCount);
    }
    // The innermost node whose token range holds the byte offset (the root if none).
    NodeIndex NodeAt(std::uint32_t offset) const;
    // Byte range of a node, from its first to its last token.
    std::uint32_t BeginOffset(NodeIndex node) const;
    std::uint32_t EndOffset(NodeIndex node) const;
};

// Builds the tree. Never stops early: after any error the parser goes on at
// the next word it can place.
class Parser {
public:
    static SyntaxTree Parse(std::string_view script);
    static SyntaxTree Parse(std::string_view script, LexResult lex);
};

}  // namespace rms
