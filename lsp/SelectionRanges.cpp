/*
 * Answers selectionRange requests by building, for each cursor position, a chain of byte ranges
 * that grows outward from the token under the cursor to its section. Chain finds that token and
 * climbs parent links from the innermost node at it. For each node it may first add a narrower
 * range: a statement's words, or the statements a branch or chance guards. It then adds the node's
 * full extent. A range joins only when it holds the previous one and differs from it, so every
 * step strictly grows. Ranges turns each chain into JSON nested through parent links, or an empty
 * range at the cursor when no token is there.
 */
#include "lsp/SelectionRanges.h"

#include "lsp/Protocol.h"

#include <algorithm>

namespace lsp {

using nlohmann::json;

namespace {

    using ByteRange = std::pair<std::uint32_t, std::uint32_t>;

    // The statement's own words: the word and its arguments, without a block.
    ByteRange StatementOf(const rms::SyntaxTree &tree, rms::NodeIndex index)
    {
        const rms::Node &node = tree.nodes[index];
        const std::span<const rms::Argument> args = tree.Args(node);
        // With no arguments the range is only the word's token; otherwise it runs to the last
        // token of the last argument, e.g. word token 5 and a last argument at token 7 with 2
        // tokens gives tokens 5 through 8.
        const std::uint32_t last = args.empty() ? node.firstToken : args.back().firstToken + args.back().tokenCount - 1;
        return {tree.lex.tokens[node.firstToken].begin, tree.lex.tokens[last].end};
    }

    // A section runs from its header to the last statement before the next.
    ByteRange SectionOf(const rms::SyntaxTree &tree, rms::NodeIndex topLevel)
    {
        const std::span<const rms::NodeIndex> top = tree.Children(tree.Root());
        const auto at = std::find(top.begin(), top.end(), topLevel);
        auto header = at;
        // Walks back from topLevel to the nearest header at or before it; reaching the first child
        // without one leaves no header, which the next check catches.
        while (header != top.begin() && tree.nodes[*header].kind != rms::NodeKind::SectionHeader) {
            --header;
        }
        // A node not found among the root's children, or one before any header, gets only its own
        // extent.
        if (at == top.end() || tree.nodes[*header].kind != rms::NodeKind::SectionHeader) {
            return {tree.BeginOffset(topLevel), tree.EndOffset(topLevel)};
        }
        auto last = header;
        // The section ends at its last child before the next header, or at the script's last
        // child.
        while (last + 1 != top.end() && tree.nodes[*(last + 1)].kind != rms::NodeKind::SectionHeader) {
            ++last;
        }
        return {tree.BeginOffset(*header), tree.EndOffset(*last)};
    }

}  // namespace

SelectionRanges::SelectionRanges(DocumentStore &store)
    : m_store(store)
{
}

void SelectionRanges::Register(Dispatcher &dispatcher)
{
    dispatcher.OnRequest("textDocument/selectionRange", [this](const json &p) { return Ranges(p); });
}

std::vector<ByteRange> SelectionRanges::Chain(const rms::Analysis &analysis, std::uint32_t offset)
{
    const rms::SyntaxTree &tree = analysis.tree;
    const std::vector<rms::Token> &tokens = tree.lex.tokens;
    std::vector<ByteRange> chain;
    const auto add = [&chain](ByteRange range) {
        // The first range always joins; later ones must hold the last and not equal it, e.g. token
        // 10..14 then statement 8..20 joins, but a node extent equal to 8..20 is dropped.
        if (chain.empty() || (range.first <= chain.back().first && range.second >= chain.back().second && range != chain.back())) {
            chain.push_back(range);
        }
    };
    // The token holding the cursor, or the one just before it.
    const auto token = std::lower_bound(tokens.begin(), tokens.end(), offset,
                                        [](const rms::Token &t, std::uint32_t at) { return t.end < at; });
    // The search finds the first token whose end is at or after the cursor, e.g. tokens 3..7 and
    // 9..12: offset 7 takes 3..7, while offset 8 lands on 9..12, which begins past it, so the
    // chain stays empty.
    if (token == tokens.end() || token->begin > offset) {
        return chain;
    }
    add({token->begin, token->end});
    rms::NodeIndex node = tree.NodeAt(token->begin);
    rms::NodeIndex topLevel = rms::kNone;
    // Stops at node 0, at no node, or once kMaxRanges ranges exist; topLevel ends as the last node
    // visited, the child of node 0 when the climb got that far.
    while (node != 0 && node != rms::kNone && chain.size() < kMaxRanges) {
        const rms::Node &n = tree.nodes[node];
        switch (n.kind) {
        case rms::NodeKind::Command:
        case rms::NodeKind::Attribute:
        case rms::NodeKind::Directive:
        case rms::NodeKind::Unknown:
            add(StatementOf(tree, node));
            break;
        case rms::NodeKind::Branch:
        case rms::NodeKind::Chance: {
            // A branch without its test first: the statements it guards.
            const std::span<const rms::NodeIndex> children = tree.Children(n);
            if (!children.empty()) {
                add({tree.BeginOffset(children.front()), tree.EndOffset(children.back())});
            }
            break;
        }
        default:
            break;
        }
        // Every node also adds its whole extent after any narrower range, so a statement with a
        // block gives its words first, then the words with the block.
        add({tree.BeginOffset(node), tree.EndOffset(node)});
        topLevel = node;
        node = n.parent;
    }
    // The section joins only when the climb reached node 0, not when the range cap cut it short.
    if (node == 0 && topLevel != rms::kNone) {
        add(SectionOf(tree, topLevel));
    }
    // One pass can add two ranges and the section one more, so the chain can pass kMaxRanges;
    // trimming drops the outermost ranges.
    chain.resize(std::min(chain.size(), kMaxRanges));
    return chain;
}

json SelectionRanges::Ranges(const json &params)
{
    OpenScript &script = m_store.Get(Protocol::Uri(params));
    const rms::Analysis &analysis = DocumentStore::Parsed(script);
    json result = json::array();
    for (const json &position : params.at("positions")) {
        const std::uint32_t offset = script.document.OffsetOf(Protocol::ToPosition(position));
        const std::vector<ByteRange> chain = Chain(analysis, offset);
        // Built from the outside in: each range's parent is the one after it.
        json range = nullptr;
        // Walking from the outermost range in, each new object takes the one built before as its
        // parent, so the final object is the innermost.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            json inner = {{"range", Protocol::Range(script.document, it->first, it->second)}};
            if (!range.is_null()) {
                inner["parent"] = std::move(range);
            }
            range = std::move(inner);
        }
        if (range.is_null()) {
            // No word there: the empty range at the cursor.
            const json at = Protocol::FromPosition(script.document.PositionOf(offset));
            range = {{"range", {{"start", at}, {"end", at}}}};
        }
        // One answer per position, in the order the positions came.
        result.push_back(std::move(range));
    }
    return result;
}

}  // namespace lsp
