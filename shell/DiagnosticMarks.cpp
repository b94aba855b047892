/*
 * Paints an analyzer's latest diagnostics into a ScriptEditor through Scintilla messages and keeps
 * a copy of them for later queries. The constructor sets up the indicators, markers and margin
 * once, then ties Show to the analyzer's analyzed signal. Show replaces the copy and repaints.
 * MessagesAt, FixesAtCaret and Apply all read that copy; FixesAtCaret and Apply first check that
 * the analysis still matches the text.
 */
#include "shell/DiagnosticMarks.h"

#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptEditor.h"

#include <QPalette>

using Sci = QsciScintillaBase;

namespace {

// Marker numbers; each is also a bit in the margin mask set below.
constexpr int kErrorMarker = 0;
constexpr int kWarningMarker = 1;

}  // namespace

// Parented to the editor through QObject, so it is destroyed with the editor.
DiagnosticMarks::DiagnosticMarks(ScriptEditor *editor, ScriptAnalyzer *analyzer)
    : QObject(editor)
    , m_pEditor(editor)
    , m_pAnalyzer(analyzer)
{
    const auto send = [this](unsigned int message, unsigned long w, long l) { m_pEditor->SendScintilla(message, w, l); };
    send(Sci::SCI_INDICSETSTYLE, kErrorIndicator, Sci::INDIC_SQUIGGLE);
    send(Sci::SCI_INDICSETFORE, kErrorIndicator, 0x2020E0);  // red, as the component reads BGR
    send(Sci::SCI_INDICSETSTYLE, kWarningIndicator, Sci::INDIC_SQUIGGLE);
    send(Sci::SCI_INDICSETFORE, kWarningIndicator, 0x0090E0);  // amber
    send(Sci::SCI_MARKERDEFINE, kErrorMarker, Sci::SC_MARK_CIRCLE);
    send(Sci::SCI_MARKERSETFORE, kErrorMarker, 0x2020E0);
    send(Sci::SCI_MARKERSETBACK, kErrorMarker, 0x2020E0);
    send(Sci::SCI_MARKERDEFINE, kWarningMarker, Sci::SC_MARK_SHORTARROW);
    send(Sci::SCI_MARKERSETFORE, kWarningMarker, 0x0090E0);
    send(Sci::SCI_MARKERSETBACK, kWarningMarker, 0x0090E0);
    send(Sci::SCI_SETMARGINTYPEN, kMarkerMargin, Sci::SC_MARGIN_SYMBOL);
    // Mask (1 << 0) | (1 << 1) = 3: the symbol margin shows only these two markers.
    send(Sci::SCI_SETMARGINMASKN, kMarkerMargin, (1 << kErrorMarker) | (1 << kWarningMarker));
    send(Sci::SCI_SETMARGINWIDTHN, kMarkerMargin, 14);
    connect(m_pAnalyzer, &ScriptAnalyzer::analyzed, this, &DiagnosticMarks::Show);
}

void DiagnosticMarks::Show()
{
    // Ranges of an older text would land in the wrong places.
    if (!m_pAnalyzer->IsCurrent())
        return;
    m_shown = m_pAnalyzer->Latest()->diagnostics;
    const long length = m_pEditor->Length();
    const auto send = [this](unsigned int message, unsigned long w = 0, long l = 0) {
        return m_pEditor->SendScintilla(message, w, l);
    };
    // Both indicators are cleared over the whole text before refilling, since Scintilla's clear
    // acts on the current indicator only.
    for (const int indicator : {kErrorIndicator, kWarningIndicator}) {
        send(Sci::SCI_SETINDICATORCURRENT, indicator);
        send(Sci::SCI_INDICATORCLEARRANGE, 0, length);
    }
    // A marker number of -1 removes every marker from every line.
    send(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(-1));
    for (const rms::Diagnostic &diagnostic : m_shown) {
        // Notes get no squiggle or marker, though they stay in m_shown and so still appear in
        // MessagesAt.
        if (diagnostic.severity == rms::Severity::Note)
            continue;
        const bool error = diagnostic.severity == rms::Severity::Error;
        // Clamps to the text and turns a reversed range into an empty one: begin 10, end 4, length
        // 8 gives begin 8, end 8, a fill of 0 bytes.
        const long begin = std::min<long>(diagnostic.begin, length);
        const long end = std::min<long>(std::max(diagnostic.end, diagnostic.begin), length);
        send(Sci::SCI_SETINDICATORCURRENT, error ? kErrorIndicator : kWarningIndicator);
        send(Sci::SCI_INDICATORFILLRANGE, begin, end - begin);
        // The marker goes on the line that holds the diagnostic's first byte.
        send(Sci::SCI_MARKERADD, send(Sci::SCI_LINEFROMPOSITION, begin), error ? kErrorMarker : kWarningMarker);
    }
}

QString DiagnosticMarks::MessagesAt(long position) const
{
    QStringList messages;
    for (const rms::Diagnostic &diagnostic : m_shown) {
        // An empty diagnostic (begin == end) covers its own byte: one at 5..5 answers position 5.
        if (diagnostic.begin <= position && (position < diagnostic.end || diagnostic.begin == diagnostic.end))
            messages << QString::fromLatin1(rms::SeverityName(diagnostic.severity)) + ": "
                            + QString::fromLatin1(diagnostic.message);
    }
    return messages.join('\n');
}

std::vector<rms::Fix> DiagnosticMarks::FixesAtCaret() const
{
    std::vector<rms::Fix> fixes;
    if (!m_pAnalyzer->IsCurrent())
        return fixes;
    const long caret = m_pEditor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    for (const rms::Diagnostic &diagnostic : m_shown) {
        // Unlike MessagesAt, the end is inclusive, so a caret just after a range still gets its
        // fixes.
        if (diagnostic.begin <= caret && caret <= diagnostic.end)
            fixes.insert(fixes.end(), diagnostic.fixes.begin(), diagnostic.fixes.end());
    }
    return fixes;
}

bool DiagnosticMarks::Apply(const rms::Fix &fix)
{
    // Fails without touching the text when the analysis is stale or the range does not fit the
    // current text; a false from ReplaceBytes is passed on too.
    if (!m_pAnalyzer->IsCurrent() || fix.end > m_pEditor->Length() || fix.begin > fix.end)
        return false;
    const QByteArrayView replacement(fix.replacement.data(), static_cast<qsizetype>(fix.replacement.size()));
    if (!m_pEditor->ReplaceBytes(fix.begin, fix.end, replacement))
        return false;
    // Leaves the caret, with no selection, just after the inserted text.
    m_pEditor->SetSelection(fix.begin + replacement.size(), fix.begin + replacement.size());
    return true;
}
