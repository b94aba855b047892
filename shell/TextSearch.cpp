/*
 * Find, replace and replace-all in a ScriptEditor, built on Scintilla's target search. Search sets
 * the flags and target range, runs one search and turns a bad expression into a begin of -2. Every
 * public method goes through it. Expand reads the groups of the last search, so it must run right
 * after the Search that found the match.
 */
#include "shell/TextSearch.h"

#include "shell/ScriptEditor.h"

#include <optional>
#include <utility>
#include <vector>

using Sci = QsciScintillaBase;

namespace {

struct Match {
    qsizetype begin;
    qsizetype end;
};

// Searches [from, to) (backwards when from > to); nullopt when nothing
// matches, a begin of -2 when the pattern is no valid expression.
std::optional<Match> Search(ScriptEditor &editor, const SearchOptions &options, qsizetype from, qsizetype to)
{
    int flags = 0;
    if (options.matchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    if (options.wholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (options.regularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    // Flags and target are the editor's state, so each call sets them afresh.
    editor.SendScintilla(Sci::SCI_SETSEARCHFLAGS, flags);
    editor.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), static_cast<long>(to));
    // The status is cleared first, so a warning left by an earlier call is not taken for this
    // pattern's.
    editor.SendScintilla(Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
    const long found = editor.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(options.pattern.size()),
                                            options.pattern.constData());
    // Older components report a bad expression through the status alone.
    const bool badPattern = found < -1 || editor.SendScintilla(Sci::SCI_GETSTATUS) == Sci::SC_STATUS_WARNREGEX;
    editor.SendScintilla(Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
    if (badPattern)
        return Match{-2, -2};
    if (found == -1)
        return std::nullopt;
    return Match{found, editor.SendScintilla(Sci::SCI_GETTARGETEND)};
}

// The replacement for the match the last search found: with a regular
// expression, \0 to \9 stand for its groups and \\ for a backslash.
QByteArray Expand(ScriptEditor &editor, const SearchOptions &options, const QByteArray &replacement)
{
    if (!options.regularExpression)
        return replacement;
    QByteArray expanded;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
        // With replacement "<\1>" and group 1 "ab", the result is "<ab>". A backslash before any
        // other character is copied as it stands.
        if (c == '\\' && next >= '0' && next <= '9') {
            const long length = editor.SendScintilla(Sci::SCI_GETTAG, static_cast<unsigned long>(next - '0'),
                                                     static_cast<long>(0));
            // GETTAG with a null buffer gives the length. The buffer has one byte more for the NUL
            // that the second call writes, and truncate drops it.
            QByteArray group(length + 1, '\0');
            editor.SendScintilla(Sci::SCI_GETTAG, static_cast<unsigned long>(next - '0'), group.data());
            group.truncate(length);
            expanded += group;
            ++i;
        } else if (c == '\\' && next == '\\') {
            expanded += '\\';
            ++i;
        } else {
            expanded += c;
        }
    }
    return expanded;
}

}  // namespace

SearchOutcome TextSearch::FindNext(ScriptEditor &editor, const SearchOptions &options, SearchDirection direction)
{
    if (options.pattern.isEmpty())
        return SearchOutcome::NotFound;
    const qsizetype start = editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype end = editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    const qsizetype length = editor.Length();
    const bool forward = direction == SearchDirection::Forward;
    // The first pass covers the selection's end to the text's end (backwards: its start down to
    // 0). Only when it finds nothing does the second pass cover the rest.
    std::optional<Match> match = forward ? Search(editor, options, end, length) : Search(editor, options, start, 0);
    const bool wrapped = !match;
    if (wrapped)
        match = forward ? Search(editor, options, 0, end) : Search(editor, options, length, start);
    if (!match)
        return SearchOutcome::NotFound;
    if (match->begin < 0)
        return SearchOutcome::BadPattern;
    editor.SetSelection(match->begin, match->end);
    editor.SendScintilla(Sci::SCI_SCROLLCARET);
    return wrapped ? SearchOutcome::FoundAfterWrapping : SearchOutcome::Found;
}

SearchOutcome TextSearch::Replace(ScriptEditor &editor, const SearchOptions &options, const QByteArray &replacement)
{
    if (options.pattern.isEmpty())
        return SearchOutcome::NotFound;
    const qsizetype start = editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const qsizetype end = editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    // Searching inside the selection shows whether the selection itself is a match. It must span
    // exactly from start to end, so with "abc" selected and pattern "b", nothing is replaced and
    // the search only moves to the next match.
    const std::optional<Match> selected = Search(editor, options, start, end);
    if (selected && selected->begin < 0)
        return SearchOutcome::BadPattern;
    if (selected && selected->begin == start && selected->end == end) {
        const QByteArray bytes = Expand(editor, options, replacement);
        if (editor.ReplaceBytes(start, end, bytes))
            editor.SetSelection(start + bytes.size(), start + bytes.size());
    }
    return FindNext(editor, options, SearchDirection::Forward);
}

ReplaceAllOutcome TextSearch::ReplaceAll(ScriptEditor &editor, const SearchOptions &options,
                                         const QByteArray &replacement)
{
    ReplaceAllOutcome outcome;
    if (options.pattern.isEmpty())
        return outcome;
    // Matches are found in the editor, but the new text is built from this copy. Nothing changes
    // until the single ReplaceBytes.
    const QByteArray text = editor.Text();
    QByteArray middle;
    qsizetype first = -1;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (from <= text.size()) {
        const std::optional<Match> match = Search(editor, options, from, text.size());
        if (!match)
            break;
        if (match->begin < 0) {
            outcome.badPattern = true;
            return outcome;
        }
        if (first < 0) {
            first = match->begin;
            copied = first;
        }
        middle += QByteArrayView(text).sliced(copied, match->begin - copied);
        middle += Expand(editor, options, replacement);
        copied = match->end;
        ++outcome.count;
        // An empty match moves on by one byte, so that the search ends.
        from = match->end > match->begin ? match->end : match->end + 1;
    }
    if (outcome.count == 0)
        return outcome;
    // Only the span from the first match's begin to the last match's end is replaced. For "a-a"
    // with pattern a and replacement b, middle is "b-b" over bytes 0 to 3.
    if (!editor.ReplaceBytes(first, copied, middle)) {
        outcome.tooLarge = true;
        outcome.count = 0;
        return outcome;
    }
    editor.SetSelection(first, first);
    return outcome;
}
