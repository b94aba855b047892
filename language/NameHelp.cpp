/*
 * Builds hover and signature-help text for words of a script. A word is first tried against the
 * language tables, then against names the script defines, taken either from a syntax tree or from
 * an AnalysisSummary. Signatures are a name followed by its args column. SignatureAt uses
 * CursorContext to find the statement under the cursor and which argument is active.
 */
#include "language/NameHelp.h"

#include "language/AnalysisSummary.h"
#include "language/CursorContext.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace rms {
namespace {

    std::string EditionText(const EditionSpan &span)
    {
        // Yields text such as "since X, removed in Y", with the removal part only when the span
        // has one.
        std::string text = "since " + std::string(EditionName(span.since));
        if (span.removed) {
            text += ", removed in " + std::string(EditionName(*span.removed));
        }
        return text;
    }

    std::string WithArgs(std::string_view name, std::string_view argsText)
    {
        std::string text(name);
        if (!argsText.empty()) {
            text += ' ';
            text += argsText;
        }
        return text;
    }

    NameHelpText OwnNameHelp(std::string signature, std::uint32_t line)
    {
        return NameHelpText{std::move(signature), "Defined by this script on line " + std::to_string(line),
                            std::string()};
    }

    std::string NumberText(double value)
    {
        // Whole values under 1e15 print without a fraction, so 15.0 gives "15". Other values use
        // to_chars' shortest form, so 0.5 gives "0.5".
        if (std::trunc(value) == value && std::fabs(value) < 1e15) {
            return std::to_string(static_cast<long long>(value));
        }
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }

    std::vector<std::string> SplitArgs(std::string_view argsText)
    {
        std::vector<std::string> parts;
        std::size_t at = 0;
        while (at < argsText.size()) {
            // find returns npos when no space is left, and min turns that into the end. Runs of
            // spaces give empty pieces, which are skipped: "int  [terrain]" becomes {"int",
            // "[terrain]"}.
            const std::size_t end = std::min(argsText.find(' ', at), argsText.size());
            if (end > at) {
                parts.emplace_back(argsText.substr(at, end - at));
            }
            at = end + 1;
        }
        return parts;
    }

    std::optional<NameHelpText> ForNode(const Node &node)
    {
        // Keywords carry no edition span, so their third field stays empty.
        if (node.Command()) {
            return NameHelpText{NameHelp::Signature(*node.Command()), std::string(node.Command()->summary),
                                EditionText(node.Command()->editions)};
        }
        if (node.Attribute()) {
            return NameHelpText{NameHelp::Signature(*node.Attribute()),
                                std::string(node.Attribute()->summary),
                                EditionText(node.Attribute()->editions)};
        }
        if (node.Keyword()) {
            return NameHelpText{NameHelp::Signature(*node.Keyword()), std::string(node.Keyword()->summary),
                                std::string()};
        }
        return std::nullopt;
    }

    std::string_view ArgsTextOf(const Node &node)
    {
        if (node.Command()) {
            return node.Command()->argsText;
        }
        if (node.Attribute()) {
            return node.Attribute()->argsText;
        }
        return node.Keyword() ? node.Keyword()->argsText : std::string_view();
    }

}  // namespace

std::string NameHelp::Signature(const CommandInfo &command)
{
    std::string text = WithArgs(command.name, command.argsText);
    if (command.block) {
        text += " { ... }";
    }
    return text;
}

std::string NameHelp::Signature(const AttributeInfo &attribute)
{
    return WithArgs(attribute.name, attribute.argsText);
}

std::string NameHelp::Signature(const KeywordInfo &keyword)
{
    return WithArgs(keyword.name, keyword.argsText);
}

std::string NameHelp::Signature(std::string_view script, const SyntaxTree &tree,
                                const Definition &definition)
{
    const Node &node = tree.nodes[definition.node];
    // The signature reaches from the node's first token to the later of the name token and the
    // last token of any argument.
    std::uint32_t last = definition.nameToken;
    for (const Argument &arg : tree.Args(node)) {
        last = std::max(last, arg.firstToken + arg.tokenCount - 1);
    }
    std::string text;
    // Tokens are rejoined with single spaces, so the script's own spacing and line breaks are not
    // kept. The size check stops the loop at the end of the token list.
    for (std::uint32_t i = node.firstToken; i <= last && i < tree.lex.tokens.size(); ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += tree.lex.tokens[i].Text(script);
    }
    return text;
}

std::optional<NameHelpText> NameHelp::ForKnownName(std::string_view word)
{
    // The order decides which help a word gets when it appears in more than one table: sections
    // first, labels last.
    if (const SectionInfo *section = tables::FindSection(word)) {
        return NameHelpText{std::string(section->name), std::string(section->summary),
                            EditionText(section->editions)};
    }
    if (const CommandInfo *command = tables::FindCommand(word)) {
        return NameHelpText{Signature(*command), std::string(command->summary),
                            EditionText(command->editions)};
    }
    if (const AttributeInfo *attribute = tables::FindAttribute(word)) {
        return NameHelpText{Signature(*attribute), std::string(attribute->summary),
                            EditionText(attribute->editions)};
    }
    if (const KeywordInfo *keyword = tables::FindKeyword(word)) {
        return NameHelpText{Signature(*keyword), std::string(keyword->summary), std::string()};
    }
    if (const ConstantInfo *constant = tables::FindConstant(word)) {
        return NameHelpText{std::string(constant->name),
                            std::string(ConstantKindName(constant->kind)) + " constant, id "
                                + NumberText(constant->value),
                            EditionText(constant->editions)};
    }
    if (const LabelInfo *label = tables::FindLabel(word)) {
        return NameHelpText{std::string(label->name), std::string(label->meaning),
                            EditionText(label->editions)};
    }
    return std::nullopt;
}

std::optional<NameHelpText> NameHelp::ForWord(std::string_view script, const SyntaxTree &tree,
                                              std::string_view word)
{
    if (std::optional<NameHelpText> known = ForKnownName(word)) {
        return known;
    }
    // The first definition with the name wins. The stored line counts from 0, so one is added for
    // display.
    for (const Definition &definition : tree.definitions) {
        if (definition.name == word) {
            return OwnNameHelp(Signature(script, tree, definition),
                               tree.lex.lines.Position(tree.lex.tokens[definition.nameToken].begin).line + 1);
        }
    }
    return std::nullopt;
}

std::optional<NameHelpText> NameHelp::ForWord(const AnalysisSummary &summary, std::string_view word)
{
    if (std::optional<NameHelpText> known = ForKnownName(word)) {
        return known;
    }
    if (const OwnName *own = summary.FindOwnName(word)) {
        return OwnNameHelp(own->signature, own->line);
    }
    return std::nullopt;
}

std::optional<SignatureHelp> NameHelp::SignatureAt(std::string_view script, const SyntaxTree &tree,
                                                   std::uint32_t offset)
{
    // Inside a comment nothing is a statement, so no help is given.
    const CursorContext context = CursorContext::At(script, tree, offset);
    if (context.inComment) {
        return std::nullopt;
    }
    NodeIndex statement = context.statement;
    std::uint32_t active = 0;
    if (context.argument) {
        // The cursor is on an argument, whose index becomes the active one.
        active = *context.argument;
    } else {
        // The cursor still on the statement's own word: show what it takes.
        if (context.prefix.empty()) {
            return std::nullopt;
        }
        statement = tree.NodeAt(context.wordBegin);
        const Node &node = tree.nodes[statement];
        // Help is given only when the word under the cursor is the statement's first token and the
        // statement takes arguments. Otherwise a word typed mid-statement, or a name that takes
        // nothing, would open an empty signature.
        if (node.firstToken == kNone || tree.lex.tokens[node.firstToken].begin != context.wordBegin
            || ArgSpecsOf(node).empty()) {
            return std::nullopt;
        }
    }
    const Node &node = tree.nodes[statement];
    auto help = ForNode(node);
    if (!help) {
        return std::nullopt;
    }
    // Each space-separated part of the args column becomes one parameter label, so `active` can
    // pick one of them to highlight.
    return SignatureHelp{*std::move(help), SplitArgs(ArgsTextOf(node)), active};
}

}  // namespace rms
