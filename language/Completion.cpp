/*
 * Builds the completion list for a cursor offset in a script. Completion::At asks CursorContext
 * what surrounds the offset, then fills an ItemCollector either with argument values (table
 * constants or labels, plus the script's own definitions) or with statement starters (keywords,
 * then either the attributes of the enclosing block's command or the sections and the commands
 * that fit the current section). ItemCollector drops any candidate whose label does not start with
 * the typed prefix, ignoring ASCII case. It also holds the edition used to test table entries.
 * Take then sorts the items and removes repeated labels, so it ends the request.
 */
#include "language/Completion.h"

#include "language/CursorContext.h"
#include "language/EditionComment.h"
#include "language/NameHelp.h"

#include <algorithm>

namespace rms {
namespace {

    // Only ASCII A to Z are lowered; every other byte, including those of UTF-8 text, is compared
    // unchanged.
    char FoldAscii(char c)
    {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }

    // Typing "gold" should still offer GOLD: names differ from the prefix in case
    // more often than not, and the client filters again anyway.
    bool StartsWithFolded(std::string_view name, std::string_view prefix)
    {
        // A prefix longer than the name can never match, and this check also keeps name[i] in
        // range below; an empty prefix matches every name.
        if (prefix.size() > name.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            if (FoldAscii(name[i]) != FoldAscii(prefix[i])) {
                return false;
            }
        }
        return true;
    }

    // The constant groups that fit an argument kind.
    std::vector<ConstantKind> ConstantKindsFor(ArgKind kind)
    {
        using C = ConstantKind;
        switch (kind) {
        case ArgKind::Terrain:
            return {C::Terrain};
        case ArgKind::Object:
            return {C::Object};
        case ArgKind::ObjectOrClass:
            return {C::Object, C::Class};
        case ArgKind::Class:
            return {C::Class};
        case ArgKind::Effect:
            return {C::Effect};
        case ArgKind::EffectTarget:
            return {C::Object, C::Class, C::Resource, C::Technology, C::PlayerData};
        case ArgKind::EffectParam:
            return {C::Attribute, C::Object, C::Resource, C::StringId};
        case ArgKind::Resource:
            return {C::Resource};
        case ArgKind::MapType:
            return {C::MapType};
        case ArgKind::Civilization:
            return {C::Civilization};
        case ArgKind::CliffType:
            return {C::CliffType};
        case ArgKind::ColorCorrection:
            return {C::ColorCorrection};
        case ArgKind::WaterDefinition:
            return {C::WaterDefinition};
        case ArgKind::AssignTarget:
            return {C::AssignTarget};
        case ArgKind::Value:
            return {C::Terrain, C::Object, C::Class, C::Effect, C::Attribute, C::Resource,
                    C::MapType, C::Civilization, C::CliffType, C::ColorCorrection,
                    C::WaterDefinition, C::AssignTarget, C::PlayerData, C::StringId, C::Technology};
        case ArgKind::Int:
        case ArgKind::Name:
        case ArgKind::Label:
        case ArgKind::File:
            return {};
        }
        return {};
    }

    // Whether an argument of this kind takes the script's own #const names.
    bool TakesOwnConstants(ArgKind kind)
    {
        // For example, an Int argument gets no table constants, yet the script's own #const names
        // are still offered for it.
        return kind != ArgKind::Name && kind != ArgKind::File && kind != ArgKind::Label;
    }

    // Gathers the matches for one completion request; the prefix and the edition are fixed at
    // construction.
    class ItemCollector {
    public:
        ItemCollector(std::string_view prefix, Edition edition)
            : m_prefix(prefix)
            , m_edition(edition)
        {
        }

        void Add(std::string_view label, CompletionKind kind, std::string detail)
        {
            if (StartsWithFolded(label, m_prefix)) {
                m_items.push_back({std::string(label), kind, std::move(detail)});
            }
        }

        // Kept apart from Add because the script's own names carry no edition span and are added
        // without this test.
        bool Available(const EditionSpan &span) const { return span.AvailableIn(m_edition); }

        std::vector<CompletionItem> Take()
        {
            // Labels are compared case-sensitively, so "GOLD" and "gold" both stay. The sort is
            // stable, so equal labels keep their insertion order and unique keeps the first one;
            // in AddArgument a table constant is added before a #const of the same name, so the
            // constant wins.
            std::stable_sort(m_items.begin(), m_items.end(),
                             [](const CompletionItem &a, const CompletionItem &b) { return a.label < b.label; });
            m_items.erase(std::unique(m_items.begin(), m_items.end(),
                                      [](const CompletionItem &a, const CompletionItem &b) {
                                          return a.label == b.label;
                                      }),
                          m_items.end());
            // Moves the items out, which leaves the collector spent.
            return std::move(m_items);
        }

    private:
        // Views context.prefix, which points into the script text, so the script must outlive the
        // collector.
        std::string_view m_prefix;
        Edition m_edition;
        std::vector<CompletionItem> m_items;
    };

    // Adds the definitions in tree order, with #define names only when `defines` is set; each
    // detail is the definition's signature from NameHelp.
    void AddOwnNames(ItemCollector &out, std::string_view script, const SyntaxTree &tree,
                     bool defines)
    {
        for (const Definition &definition : tree.definitions) {
            if (definition.kind == DefinitionKind::Define && !defines) {
                continue;
            }
            out.Add(definition.name,
                    definition.kind == DefinitionKind::Const ? CompletionKind::OwnConst
                                                             : CompletionKind::OwnDefine,
                    NameHelp::Signature(script, tree, definition));
        }
    }

    // Offers a table constant when its edition span admits the collector's edition and its group
    // is one of those for the kind; the detail reads like "terrain constant".
    void AddConstants(ItemCollector &out, ArgKind kind)
    {
        const std::vector<ConstantKind> kinds = ConstantKindsFor(kind);
        if (kinds.empty()) {
            return;
        }
        for (const ConstantInfo &constant : tables::Constants()) {
            if (out.Available(constant.editions)
                && std::find(kinds.begin(), kinds.end(), constant.kind) != kinds.end()) {
                out.Add(constant.name, CompletionKind::Constant,
                        std::string(ConstantKindName(constant.kind)) + " constant");
            }
        }
    }

    // Label arguments get the label table plus all own names, #define included; other kinds get
    // the constants of their groups and, unless Name or File, the own #const names.
    void AddArgument(ItemCollector &out, std::string_view script, const SyntaxTree &tree,
                     const ArgSpec &spec)
    {
        if (spec.kind == ArgKind::Label) {
            for (const LabelInfo &label : tables::Labels()) {
                if (out.Available(label.editions)) {
                    out.Add(label.name, CompletionKind::Label, std::string(label.meaning));
                }
            }
            AddOwnNames(out, script, tree, true);
            return;
        }
        AddConstants(out, spec.kind);
        if (TakesOwnConstants(spec.kind)) {
            AddOwnNames(out, script, tree, false);
        }
    }

    // Directives and control words that start a statement here: the branch
    // words only inside their if or random block, never the braces or rnd.
    void AddStatementKeywords(ItemCollector &out, const CursorContext &context)
    {
        for (const KeywordInfo &keyword : tables::Keywords()) {
            const std::string_view name = keyword.name;
            if (name == "{" || name == "}" || name == "rnd") {
                continue;
            }
            // openIf and openRandom come from CursorContext; kNone means no enclosing if or random
            // block is still open at the cursor.
            if ((name == "elseif" || name == "else" || name == "endif") && context.openIf == kNone) {
                continue;
            }
            if ((name == "percent_chance" || name == "end_random") && context.openRandom == kNone) {
                continue;
            }
            out.Add(name, CompletionKind::Keyword, NameHelp::Signature(keyword));
        }
    }

    // Keywords come first; then, inside a command's braces, only that command's attributes are
    // offered, and elsewhere the sections and the commands that fit.
    void AddStatement(ItemCollector &out, const SyntaxTree &tree, const CursorContext &context)
    {
        AddStatementKeywords(out, context);
        if (context.block != kNone) {
            const CommandInfo *command = tree.nodes[context.block].Command();
            // A block whose node has no table command gets the keywords only.
            if (!command) {
                return;
            }
            // Attributes list their commands by index into tables::Commands(), so the index is
            // found by pointer difference within that table.
            const auto commandIndex =
                static_cast<std::uint16_t>(command - tables::Commands().data());
            for (const AttributeInfo &attribute : tables::Attributes()) {
                if (out.Available(attribute.editions)
                    && std::find(attribute.commands.begin(), attribute.commands.end(), commandIndex)
                           != attribute.commands.end()) {
                    out.Add(attribute.name, CompletionKind::Attribute, NameHelp::Signature(attribute));
                }
            }
            return;
        }
        for (const SectionInfo &section : tables::Sections()) {
            if (out.Available(section.editions)) {
                out.Add(section.name, CompletionKind::Section, std::string(section.summary));
            }
        }
        for (const CommandInfo &command : tables::Commands()) {
            // A command fits when it is marked anywhere or when the current section is in its
            // list; before any section header (section is kNone) only anywhere commands fit.
            const bool here = command.anywhere
                              || (context.section != kNone
                                  && std::find(command.sections.begin(), command.sections.end(), context.section)
                                         != command.sections.end());
            if (here && out.Available(command.editions)) {
                out.Add(command.name, CompletionKind::Command, NameHelp::Signature(command));
            }
        }
    }

}  // namespace

CompletionResult Completion::At(std::string_view script, const SyntaxTree &tree,
                                std::uint32_t offset, Edition edition)
{
    const CursorContext context = CursorContext::At(script, tree, offset);
    CompletionResult result;
    result.replaceBegin = context.wordBegin;
    result.prefix = std::string(context.prefix);
    // In a comment nothing is offered, but replaceBegin and prefix are still set.
    if (context.inComment) {
        return result;
    }
    ItemCollector out(context.prefix, EditionComment::For(script, tree.lex, edition));
    if (context.argument) {
        // CursorContext sets argument only when it is less than argSpecs.size(), so this lookup
        // stays in range.
        const ArgSpec &spec = context.argSpecs[*context.argument];
        AddArgument(out, script, tree, spec);
        // An optional argument may as well be left out for a new statement.
        if (spec.optional) {
            AddStatement(out, tree, context);
        }
    } else {
        AddStatement(out, tree, context);
    }
    // A label offered both as an argument value and as a statement starter comes out only once.
    result.items = out.Take();
    return result;
}

}  // namespace rms
