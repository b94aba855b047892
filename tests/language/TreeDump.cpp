/*
 * Builds the compact test form of a tree depth-first, starting from the root's children, which are
 * joined by spaces. Each node prints its kind name and the text of its first token, '@' when
 * aliased, and its arguments, each copied as the exact source span it covers. Brace marks and
 * children in parentheses follow. A node with an openBrace closes with '}', or with '!' when no
 * close token was found, and an If or Random with no close token gets a trailing '!'.
 */
#include "tests/language/TreeDump.h"

namespace rms {
namespace {

    const char *KindName(NodeKind kind)
    {
        // Values not listed print as "?".
        switch (kind) {
        case NodeKind::Script:
            return "Script";
        case NodeKind::SectionHeader:
            return "Section";
        case NodeKind::Command:
            return "Command";
        case NodeKind::Attribute:
            return "Attr";
        case NodeKind::Directive:
            return "Dir";
        case NodeKind::If:
            return "If";
        case NodeKind::Branch:
            return "Branch";
        case NodeKind::Random:
            return "Random";
        case NodeKind::Chance:
            return "Chance";
        case NodeKind::Unknown:
            return "Unknown";
        }
        return "?";
    }

    // Recursive, with one call per nesting level, so it suits the shallow trees in the parser
    // cases.
    void Dump(std::string_view script, const SyntaxTree &tree, NodeIndex index, std::string &out)
    {
        const Node &node = tree.nodes[index];
        const auto &tokens = tree.lex.tokens;
        out += KindName(node.kind);
        out += ':';
        out += tokens[node.firstToken].Text(script);
        if (node.aliased)
            out += '@';
        if (!tree.Args(node).empty()) {
            out += '[';
            for (std::size_t a = 0; a < tree.Args(node).size(); ++a) {
                const Argument &arg = tree.Args(node)[a];
                out += a ? " " : "";
                const std::uint32_t begin = tokens[arg.firstToken].begin;
                // Each argument spans from its first token's begin to its last token's end, so
                // internal spacing such as "( A + 3 )" is kept as written.
                const std::uint32_t end = tokens[arg.firstToken + arg.tokenCount - 1].end;
                out += script.substr(begin, end - begin);
            }
            out += ']';
        }
        const bool container = node.kind == NodeKind::If || node.kind == NodeKind::Random;
        if (node.openBrace != kNone)
            out += '{';
        if (!tree.Children(node).empty()) {
            out += '(';
            for (std::size_t c = 0; c < tree.Children(node).size(); ++c) {
                out += c ? " " : "";
                Dump(script, tree, tree.Children(node)[c], out);
            }
            out += ')';
        }
        if (node.openBrace != kNone)
            out += node.closeToken != kNone ? "}" : "!";
        // For If and Random nodes the mark follows the children, giving "(...)!".
        if (container && node.closeToken == kNone)
            out += '!';
    }

}  // namespace

std::string DumpTree(std::string_view script, const SyntaxTree &tree)
{
    std::string out;
    for (std::size_t c = 0; c < tree.Children(tree.Root()).size(); ++c) {
        out += c ? " " : "";
        Dump(script, tree, tree.Children(tree.Root())[c], out);
    }
    return out;
}

}  // namespace rms
