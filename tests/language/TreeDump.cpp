#include "tests/language/TreeDump.h"

namespace rms {
namespace {

    const char *KindName(NodeKind kind)
    {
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

    void Dump(std::string_view script, const SyntaxTree &tree, NodeIndex index, std::string &out)
    {
        const Node &node = tree.nodes[index];
        const auto &tokens = tree.lex.tokens;
        out += KindName(node.kind);
        out += ':';
        out += tokens[node.firstToken].Text(script);
        if (node.aliased)
            out += '@';
        if (!node.args.empty()) {
            out += '[';
            for (std::size_t a = 0; a < node.args.size(); ++a) {
                const Argument &arg = node.args[a];
                out += a ? " " : "";
                const std::uint32_t begin = tokens[arg.firstToken].begin;
                const std::uint32_t end = tokens[arg.firstToken + arg.tokenCount - 1].end;
                out += script.substr(begin, end - begin);
            }
            out += ']';
        }
        const bool container = node.kind == NodeKind::If || node.kind == NodeKind::Random;
        if (node.openBrace != kNone)
            out += '{';
        if (!node.children.empty()) {
            out += '(';
            for (std::size_t c = 0; c < node.children.size(); ++c) {
                out += c ? " " : "";
                Dump(script, tree, node.children[c], out);
            }
            out += ')';
        }
        if (node.openBrace != kNone)
            out += node.closeBrace != kNone ? "}" : "!";
        if (container && node.closeToken == kNone)
            out += '!';
    }

}  // namespace

std::string DumpTree(std::string_view script, const SyntaxTree &tree)
{
    std::string out;
    for (std::size_t c = 0; c < tree.Root().children.size(); ++c) {
        out += c ? " " : "";
        Dump(script, tree, tree.Root().children[c], out);
    }
    return out;
}

}  // namespace rms
