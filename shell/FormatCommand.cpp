/*
 * Runs the formatter over an editor's text and writes back only the part that differs, as one
 * replacement. Both commands copy the text and parse it, and FormatSelection also maps the
 * selection to a span of whole lines. Format reports a refusal or a failed replacement in a
 * message box.
 */
#include "shell/FormatCommand.h"

#include "framework/AnsiCodePage.h"
#include "framework/ModalHost.h"
#include "language/Formatter.h"
#include "language/TextChange.h"
#include "shell/EditorPreferences.h"
#include "shell/ScriptEditor.h"

namespace {

void Format(ScriptEditor &editor, const rms::SyntaxTree &tree, std::string_view script, rms::LineSpan lines)
{
    const rms::FormatResult result =
        rms::Formatter::Format(script, tree, EditorPreferences::Instance().Formatting(), lines);
    // A refusal leaves the text untouched and shows the formatter's reason, converted from ANSI.
    if (result.Refused()) {
        AfxMessageBox(QStringLiteral("The script was not formatted.\n")
                      + AnsiToUnicode(QByteArrayView(result.refusal.data(), static_cast<qsizetype>(result.refusal.size())))
                      + QLatin1Char('.'));
        return;
    }
    const std::optional<rms::TextChange> change = rms::TextChange::Between(script, result.text);
    // No difference means nothing to replace, and no message.
    if (!change)
        return;
    const QByteArrayView replacement(change->replacement.data(), static_cast<qsizetype>(change->replacement.size()));
    if (!editor.ReplaceBytes(change->begin, change->end, replacement))
        AfxMessageBox(QStringLiteral("The script was not formatted: it would grow beyond the largest size the "
                                     "editor holds."));
}

// A view, not a copy: the QByteArray it reads must outlive its use.
std::string_view View(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

void FormatCommand::FormatScript(ScriptEditor &editor)
{
    // A copy: the editor's own bytes change under the replacement.
    const QByteArray text = editor.Text();
    Format(editor, rms::Parser::Parse(View(text)), View(text), {});
}

void FormatCommand::FormatSelection(ScriptEditor &editor)
{
    const QByteArray text = editor.Text();
    const rms::SyntaxTree tree = rms::Parser::Parse(View(text));
    const auto start = static_cast<std::uint32_t>(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const auto end = static_cast<std::uint32_t>(editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
    const rms::LineColumn first = tree.lex.lines.Position(start);
    rms::LineColumn last = tree.lex.lines.Position(end);
    // A selection of whole lines ends at the start of the line after them.
    if (last.column == 0 && last.line > first.line)
        --last.line;
    Format(editor, tree, View(text), {first.line, last.line});
}
