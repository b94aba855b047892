/*
 * Drives Scintilla's completion list and call tip for a ScriptEditor from the language core. Every
 * key press passes eventFilter, which handles Enter, Tab and Escape for an open list or tip and
 * records whether a printable character was typed. The editor's userChanged signal then reaches
 * OnUserChanged, which parses once around the caret and uses that parse both to show or cancel the
 * list and to refresh the tip. ParseAround builds the parse from a bounded stretch of lines,
 * prefixed with definitions and the section from the analyzer's latest summary. A chosen entry is
 * inserted through the editor's ReplaceBytes, not by Scintilla.
 */
#include "shell/CompletionController.h"

#include "framework/AnsiCodePage.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptEditor.h"

#include "language/AnalysisSummary.h"
#include "language/Completion.h"
#include "language/NameHelp.h"

#include <QKeyEvent>

#include <algorithm>
#include <string>

using Sci = QsciScintillaBase;

namespace {

// The lines before the caret that completion and call tips look at: enough
// for any block, and small enough to parse on every keystroke of a script
// of any size.
constexpr long kContextLines = 300;

CompletionController::Parsed ParseAround(const ScriptEditor &editor, const rms::AnalysisSummary *latest, long caret)
{
    const auto send = [&](unsigned int message, long w) {
        return editor.SendScintilla(message, static_cast<unsigned long>(w));
    };
    const long caretLine = send(Sci::SCI_LINEFROMPOSITION, caret);
    // Start where no comment is open, as the colouring records it.
    long firstLine = std::max(0l, caretLine - kContextLines);
    while (firstLine > 0 && send(Sci::SCI_GETLINESTATE, firstLine) != 0)
        --firstLine;
    const long begin = send(Sci::SCI_POSITIONFROMLINE, firstLine);
    const long end = send(Sci::SCI_GETLINEENDPOSITION, caretLine);
    CompletionController::Parsed parsed;
    // When begin is 0 the stretch starts the script, so no prefix is needed.
    if (begin > 0) {
        // The script's own names defined before the stretch, as the latest
        // analysis found them.
        if (latest) {
            std::uint32_t last = rms::kNone;
            for (const rms::OwnName &own : latest->ownNames) {
                // Names at or after begin are skipped, since the stretch itself holds them. A name
                // whose begin equals that of the statement just added shares that statement and is
                // not added twice.
                if (own.begin == last || own.begin >= static_cast<std::uint32_t>(begin))
                    continue;
                last = own.begin;
                parsed.text += own.statement;
                parsed.text += "\r\n";
            }
        }
        const std::string_view section = latest ? latest->SectionAt(static_cast<std::uint32_t>(begin)) : std::string_view();
        if (!section.empty()) {
            parsed.text += section;
            parsed.text += "\r\n";
        }
    }
    // base is the script offset matching parsed.text[0]. Example: begin 5000 with a 120-byte
    // prefix gives base 4880, so script offset 5000 is text offset 120. base can fall below zero,
    // since it only shifts offsets.
    parsed.base = begin - static_cast<long>(parsed.text.size());
    // Only these bytes: the text's storage moves only if its gap lies among them.
    const auto *bytes = reinterpret_cast<const char *>(
        editor.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(begin), end - begin));
    // Without a pointer from Scintilla, only the prefix is parsed.
    if (bytes)
        parsed.text.append(bytes, static_cast<size_t>(end - begin));
    parsed.tree = rms::Parser::Parse(parsed.text);
    return parsed;
}

bool IsSpace(char c)
{
    // Space, plus tab through carriage return in ASCII.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

CompletionController::CompletionController(ScriptEditor *editor, ScriptAnalyzer *analyzer)
    : QObject(editor)
    , m_pEditor(editor)
    , m_pAnalyzer(analyzer)
{
    // Matches the '\n' that ShowList puts between labels.
    m_pEditor->SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, static_cast<unsigned long>('\n'));
    // Scintilla sorts the entries itself, so the order of result.items does not matter for
    // display.
    m_pEditor->SendScintilla(Sci::SCI_AUTOCSETORDER, static_cast<unsigned long>(Sci::SC_ORDER_PERFORMSORT));
    m_pEditor->SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, 12ul);
    // The list stays open when the caret moves back to the start of the word.
    m_pEditor->SendScintilla(Sci::SCI_AUTOCSETCANCELATSTART, 0ul);
    m_pEditor->installEventFilter(this);
    connect(m_pEditor, &ScriptEditor::userChanged, this, &CompletionController::OnUserChanged);
    // The list's own insertion would pass by the window's undo and size
    // limit: the choice is inserted here instead.
    connect(m_pEditor, qOverload<const char *, int, int, int>(&QsciScintillaBase::SCN_AUTOCSELECTION), this,
            [this](const char *selection, int position, int, int) {
                // Cancelling inside the selection notification stops Scintilla's own insertion, so
                // only Insert changes the text.
                m_pEditor->SendScintilla(Sci::SCI_AUTOCCANCEL);
                Insert(QByteArray(selection), position);
            });
}

bool CompletionController::ShowList()
{
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // Ctrl+Space comes without a preceding change, so the text is parsed afresh here.
    return ShowList(ParseAround(*m_pEditor, m_pAnalyzer->Latest().get(), caret), caret);
}

bool CompletionController::ShowList(const Parsed &parsed, long caret)
{
    const rms::CompletionResult result = rms::Completion::At(
        parsed.text, parsed.tree, static_cast<std::uint32_t>(caret - parsed.base), m_pAnalyzer->Edition());
    m_listed.clear();
    QByteArray list;
    for (const rms::CompletionItem &item : result.items) {
        if (item.label == result.prefix)
            continue;  // nothing left to complete
        // m_listed keeps the labels in the order of result.items, not in Scintilla's sorted order.
        m_listed << AnsiToUnicode(QByteArrayView(item.label));
        if (!list.isEmpty())
            list += '\n';
        list += QByteArray(item.label.data(), static_cast<qsizetype>(item.label.size()));
    }
    if (m_listed.isEmpty()) {
        m_pEditor->SendScintilla(Sci::SCI_AUTOCCANCEL);
        return false;
    }
    // The length before the caret that Scintilla treats as already typed. Example: caret at text
    // offset 130 with replaceBegin 127 gives 3, so those 3 characters filter the list and are
    // replaced on choice.
    m_pEditor->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<uintptr_t>(caret - parsed.base - result.replaceBegin),
                             list.constData());
    return true;
}

bool CompletionController::IsListShown() const
{
    return m_pEditor->SendScintilla(Sci::SCI_AUTOCACTIVE) != 0;
}

void CompletionController::TakeChosen()
{
    if (IsListShown())
        m_pEditor->SendScintilla(Sci::SCI_AUTOCCOMPLETE);
}

void CompletionController::Insert(const QByteArray &name, long wordBegin)
{
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // If the word start lies after the caret, the replacement starts at the caret.
    const long begin = std::min(wordBegin, caret);
    // The caret moves after the name only when ReplaceBytes succeeds. The call tip is refreshed
    // either way, since arguments may now follow.
    if (m_pEditor->ReplaceBytes(begin, caret, name))
        m_pEditor->SetSelection(begin + name.size(), begin + name.size());
    UpdateCallTip();
}

bool CompletionController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pEditor || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (IsListShown()) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // Returning true consumes the key, so no newline or tab reaches the text while a list is
        // open.
        case Qt::Key_Tab:
            TakeChosen();
            return true;
        case Qt::Key_Escape:
            m_pEditor->SendScintilla(Sci::SCI_AUTOCCANCEL);
            return true;
        default:
            break;
        }
    }
    // With a list open, the first Escape closes only the list, and a second one closes the tip.
    if (key->key() == Qt::Key_Escape && m_pEditor->SendScintilla(Sci::SCI_CALLTIPACTIVE)) {
        m_pEditor->SendScintilla(Sci::SCI_CALLTIPCANCEL);
        m_callTip.clear();
        return true;
    }
    // A paste or undo by shortcut carries Ctrl, so the change it causes counts as not typed.
    m_typed = !key->text().isEmpty() && key->text().front().isPrint()
              && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return false;
}

void CompletionController::OnUserChanged()
{
    // Reset at once, so a later change with no key press before it sees false.
    const bool typed = m_typed;
    m_typed = false;
    // A change that was not typed closes the list but leaves the call tip as it is.
    if (!typed) {
        m_pEditor->SendScintilla(Sci::SCI_AUTOCCANCEL);
        return;
    }
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long lineStart = m_pEditor->SendScintilla(
        Sci::SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(m_pEditor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    const auto *line = reinterpret_cast<const char *>(
        m_pEditor->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineStart), caret - lineStart));
    long wordBegin = caret;
    // Walks back over non-blank bytes of the caret's line. Example: a line of two spaces and
    // "base_ter" with the caret at its end gives a word of 8 characters.
    while (line && wordBegin > lineStart && !IsSpace(line[wordBegin - 1 - lineStart]))
        --wordBegin;
    // One parse serves both the list and the call tip.
    const Parsed parsed = ParseAround(*m_pEditor, m_pAnalyzer->Latest().get(), caret);
    // Example: after "ab" the word has 2 characters and the list closes; at "abc" it reaches
    // kAutoAfterCharacters and the list is shown.
    if (caret - wordBegin >= kAutoAfterCharacters)
        ShowList(parsed, caret);
    else
        m_pEditor->SendScintilla(Sci::SCI_AUTOCCANCEL);
    UpdateCallTip(parsed, caret);
}

void CompletionController::UpdateCallTip()
{
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    UpdateCallTip(ParseAround(*m_pEditor, m_pAnalyzer->Latest().get(), caret), caret);
}

void CompletionController::UpdateCallTip(const Parsed &parsed, long caret)
{
    const std::optional<rms::SignatureHelp> help =
        rms::NameHelp::SignatureAt(parsed.text, parsed.tree, static_cast<std::uint32_t>(caret - parsed.base));
    if (!help) {
        m_pEditor->SendScintilla(Sci::SCI_CALLTIPCANCEL);
        m_callTip.clear();
        return;
    }
    // The signature, then the summary; the argument being typed is highlighted.
    QByteArray tip(help->help.signature.data(), static_cast<qsizetype>(help->help.signature.size()));
    qsizetype highlightBegin = -1;
    qsizetype highlightEnd = -1;
    // An active parameter past the list gets no highlight.
    if (help->activeParameter < help->parameters.size()) {
        const std::string &parameter = help->parameters[help->activeParameter];
        // The active argument's place: the name's word, then one word per argument.
        qsizetype at = tip.indexOf(' ');
        for (std::uint32_t i = 0; at >= 0 && i < help->activeParameter; ++i)
            at = tip.indexOf(' ', at + 1);
        if (at >= 0 && tip.mid(at + 1).startsWith(QByteArray::fromStdString(parameter))) {
            highlightBegin = at + 1;
            highlightEnd = highlightBegin + static_cast<qsizetype>(parameter.size());
        }
    }
    // The summary goes after the signature, so the highlight offsets computed above stay valid.
    if (!help->help.summary.empty())
        tip += '\n' + QByteArray::fromStdString(help->help.summary);
    m_callTip = AnsiToUnicode(tip);
    const long lineStart = m_pEditor->SendScintilla(
        Sci::SCI_POSITIONFROMLINE,
        static_cast<unsigned long>(m_pEditor->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret))));
    // The tip is anchored at the start of the caret's line, not at the caret.
    m_pEditor->SendScintilla(Sci::SCI_CALLTIPSHOW, static_cast<uintptr_t>(lineStart), tip.constData());
    if (highlightBegin >= 0)
        m_pEditor->SendScintilla(Sci::SCI_CALLTIPSETHLT, static_cast<unsigned long>(highlightBegin),
                                 static_cast<long>(highlightEnd));
}
