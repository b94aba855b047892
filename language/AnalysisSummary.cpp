/*
 * Reduces a finished analysis to what an editor keeps between analyses. The diagnostics are moved
 * out. Each definition's name, kind, start offset, line, statement text and signature are copied.
 * Runs of top-level statements that share a section are recorded. SectionAt then answers by binary
 * search over those runs, and FindOwnName by a linear scan over the copied names.
 */
#include "language/AnalysisSummary.h"

#include "language/NameHelp.h"

#include <algorithm>

namespace rms {

namespace {

    // The section a top-level statement stands in: a header's own, else the one
    // in force where it starts.
    std::uint32_t SectionOf(const Node &node)
    {
        // A header's section pointer minus the table's start gives its index in
        // tables::Sections().
        if (const SectionInfo *section = node.Section())
            return static_cast<std::uint32_t>(section - tables::Sections().data());
        // An index outside the table, kNone among them, is stored as kNone.
        return node.sectionIndex < tables::Sections().size() ? node.sectionIndex : kNone;
    }

}  // namespace

AnalysisSummary AnalysisSummary::Of(Analysis analysis)
{
    const SyntaxTree &tree = analysis.tree;
    AnalysisSummary summary;
    summary.diagnostics = std::move(analysis.diagnostics);
    summary.ownNames.reserve(tree.definitions.size());
    for (const Definition &definition : tree.definitions) {
        const std::uint32_t begin = tree.BeginOffset(definition.node);
        const std::uint32_t end = tree.EndOffset(definition.node);
        // Position gives a line counted from 0, so one is added to count from 1.
        summary.ownNames.push_back({definition.name, definition.kind, begin,
                                    tree.lex.lines.Position(tree.lex.tokens[definition.nameToken].begin).line + 1,
                                    analysis.text.substr(begin, end - begin),
                                    NameHelp::Signature(analysis.text, tree, definition)});
    }
    for (const NodeIndex statement : tree.Children(tree.Root())) {
        const std::uint32_t section = SectionOf(tree.nodes[statement]);
        // A run starts only where the section changes, so statements in sections A, A, B, A make
        // three runs.
        if (summary.sections.empty() || summary.sections.back().section != section)
            summary.sections.push_back({tree.BeginOffset(statement), section});
    }
    return summary;
}

std::string_view AnalysisSummary::SectionAt(std::uint32_t offset) const
{
    // The last run starting at or before the offset holds it: with runs at 0 and 120, offset 50
    // falls in the run at 0.
    const auto after = std::upper_bound(sections.begin(), sections.end(), offset,
                                        [](std::uint32_t at, const SectionRun &run) { return at < run.begin; });
    if (after == sections.begin() || std::prev(after)->section == kNone)
        return {};
    return tables::Sections()[std::prev(after)->section].name;
}

const OwnName *AnalysisSummary::FindOwnName(std::string_view name) const
{
    const auto found = std::find_if(ownNames.begin(), ownNames.end(), [&](const OwnName &own) { return own.name == name; });
    // ownNames is in script order, so a name defined twice yields its earlier definition.
    return found == ownNames.end() ? nullptr : &*found;
}

}  // namespace rms
