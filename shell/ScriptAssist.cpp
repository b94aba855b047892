/*
 * Makes a script window's helpers as children of the editor and connects them. Finished analyses
 * give the highlighter the script's own names, and the preferences set the line numbers and the
 * target edition. A mouse dwell shows HoverText as a tooltip. The diagnostic marks' fixes become
 * menu actions, either at the top of the context menu or in a small menu below the caret. The
 * object names itself so that Of can find it among the editor's direct children.
 */
#include "shell/ScriptAssist.h"

#include "framework/AnsiCodePage.h"
#include "shell/CompletionController.h"
#include "shell/DiagnosticMarks.h"
#include "shell/EditorPreferences.h"
#include "shell/LineNumberMargin.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptEditor.h"
#include "shell/ScriptHighlighter.h"

#include "language/NameHelp.h"

#include <QAction>
#include <QMenu>
#include <QToolTip>

#include <set>
#include <string>

using Sci = QsciScintillaBase;

ScriptAssist::ScriptAssist(ScriptEditor *editor)
    : QObject(editor)
    , m_pEditor(editor)
    , m_pHighlighter(new ScriptHighlighter(editor))
    , m_pAnalyzer(new ScriptAnalyzer(editor))
    , m_pMarks(new DiagnosticMarks(editor, m_pAnalyzer))
    , m_pLineNumbers(new LineNumberMargin(editor))
    , m_pCompletion(new CompletionController(editor, m_pAnalyzer))
{
    setObjectName(QStringLiteral("ScriptAssist"));
    connect(m_pAnalyzer, &ScriptAnalyzer::analyzed, this, &ScriptAssist::OnAnalyzed);
    connect(&EditorPreferences::Instance(), &EditorPreferences::changed, this, &ScriptAssist::FollowPreferences);
    // Applied once here, so the window starts with the current preferences rather than waiting for
    // their next change.
    FollowPreferences();

    m_pEditor->SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, static_cast<unsigned long>(kDwellMs));
    connect(m_pEditor, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
        // Scintilla gives a negative position when the pointer is not over the text.
        if (position < 0)
            return;
        const QString text = HoverText(position);
        if (!text.isEmpty())
            QToolTip::showText(m_pEditor->viewport()->mapToGlobal(QPoint(x, y)), text, m_pEditor);
    });
    connect(m_pEditor, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

ScriptAssist *ScriptAssist::Of(const ScriptEditor *editor)
{
    return editor ? editor->findChild<ScriptAssist *>(QStringLiteral("ScriptAssist"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString ScriptAssist::HoverText(long position) const
{
    QStringList parts;
    if (const QString messages = m_pMarks->MessagesAt(position); !messages.isEmpty())
        parts << messages;
    // The word under the mouse: a run of bytes between ASCII whitespace.
    const QByteArrayView bytes = m_pEditor->Bytes();
    // The bytes 9 to 13 are tab, LF, VT, FF and CR.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype begin = position;
    qsizetype end = position;
    // For "percent_chance 50" with the pointer at byte 4, begin walks back to 0 and end walks
    // forward to 14, the blank.
    while (begin > 0 && !isSpace(bytes[begin - 1]))
        --begin;
    while (end < bytes.size() && !isSpace(bytes[end]))
        ++end;
    const std::shared_ptr<const rms::AnalysisSummary> latest = m_pAnalyzer->Latest();
    // A pointer on whitespace leaves begin equal to end, and before the first analysis there is no
    // summary, so neither case gets name help.
    if (end > begin && latest) {
        const std::string word(bytes.data() + begin, static_cast<size_t>(end - begin));
        if (const std::optional<rms::NameHelpText> help = rms::NameHelp::ForWord(*latest, word)) {
            QByteArray text = QByteArray::fromStdString(help->signature);
            if (!help->summary.empty())
                text += '\n' + QByteArray::fromStdString(help->summary);
            if (!help->edition.empty())
                text += '\n' + QByteArray::fromStdString(help->edition);
            parts << AnsiToUnicode(text);
        }
    }
    // A blank line separates the messages from the name help; a single part gets no separator.
    return parts.join(QStringLiteral("\n\n"));
}

void ScriptAssist::OfferFixes(QMenu *menu) const
{
    const std::vector<rms::Fix> fixes = m_pMarks->FixesAtCaret();
    if (fixes.empty())
        return;
    // The first action is null for an empty menu, and inserting before null appends. Inserting
    // each fix before the same action keeps the fixes in their order.
    QAction *first = menu->actions().value(0);
    for (const rms::Fix &fix : fixes)
        menu->insertAction(first, FixAction(fix, menu));
    // The separator goes before the same action, so it falls between the fixes and the menu's own
    // entries.
    menu->insertSeparator(first);
}

void ScriptAssist::ShowFixesAtCaret() const
{
    const std::vector<rms::Fix> fixes = m_pMarks->FixesAtCaret();
    if (fixes.empty())
        return;
    QMenu menu(m_pEditor);
    menu.setObjectName(QStringLiteral("QuickFixes"));
    for (const rms::Fix &fix : fixes)
        menu.addAction(FixAction(fix, &menu));
    // The list of fixes is not empty, so the menu has at least one action.
    QAction *first = menu.actions().constFirst();
    menu.setActiveAction(first);
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long x = m_pEditor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, caret);
    const long y = m_pEditor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, caret);
    // The y of a position is the top of its line, so adding the line's height puts the menu just
    // below the caret's line.
    const long lineHeight = m_pEditor->SendScintilla(
        Sci::SCI_TEXTHEIGHT, static_cast<unsigned long>(m_pEditor->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret)));
    menu.exec(m_pEditor->viewport()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y + lineHeight))), first);
}

QAction *ScriptAssist::FixAction(const rms::Fix &fix, QMenu *menu) const
{
    // The text the fix writes, its blanks made visible; a fix that only
    // removes says so.
    QString writes = AnsiToUnicode(QByteArrayView(fix.replacement));
    // Each blank shows as the open-box sign U+2423, so blanks in the replacement can be seen.
    writes.replace(QLatin1Char(' '), QChar(0x2423));
    if (writes.isEmpty())
        writes = tr("(removes text)");
    // Qt shows the text after a tab in the shortcut column, to the right of the title.
    auto *action = new QAction(AnsiToUnicode(QByteArrayView(fix.title)) + QLatin1Char('\t') + writes, menu);
    // The fix is copied into the lambda, so it outlives the vector it came from. The marks are the
    // connection's context, so the connection ends with them.
    connect(action, &QAction::triggered, m_pMarks, [marks = m_pMarks, fix] { marks->Apply(fix); });
    return action;
}

void ScriptAssist::FollowPreferences()
{
    const EditorPreferences &preferences = EditorPreferences::Instance();
    m_pLineNumbers->SetVisible(preferences.LineNumbers());
    m_pAnalyzer->SetEdition(preferences.Edition());
}

void ScriptAssist::OnAnalyzed()
{
    // An analysis of text that has changed since it ran is skipped; names from it may no longer be
    // in the script.
    if (!m_pAnalyzer->IsCurrent())
        return;
    std::set<std::string> names;
    for (const rms::OwnName &own : m_pAnalyzer->Latest()->ownNames)
        names.insert(own.name);
    m_pHighlighter->SetOwnNames(names);
}
