#pragma once

#include <QByteArray>

class ScriptEditor;

// What to look for, in the script's own 8-bit bytes.
struct SearchOptions {
    QByteArray pattern;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;  // ECMAScript syntax; \0 to \9 in a replacement insert groups
};

enum class SearchDirection {
    Forward,
    Backward
};

enum class SearchOutcome {
    Found,
    FoundAfterWrapping,  // past the text's end (or start, backwards)
    NotFound,
    BadPattern
};

struct ReplaceAllOutcome {
    int count = 0;
    bool tooLarge = false;  // the text would outgrow the size limit: nothing was replaced
    bool badPattern = false;
};

// Find and replace in an edit window. A search starts at the selection's
// end (forwards) or start (backwards) and wraps around the text's ends.
class TextSearch {
public:
    // Selects the next match.
    static SearchOutcome FindNext(ScriptEditor &editor, const SearchOptions &options, SearchDirection direction);
    // Replaces the selection when it is a match, then selects the next one.
    static SearchOutcome Replace(ScriptEditor &editor, const SearchOptions &options, const QByteArray &replacement);
    // Replaces every match as one change, which one Undo takes back.
    static ReplaceAllOutcome ReplaceAll(ScriptEditor &editor, const SearchOptions &options,
                                        const QByteArray &replacement);
};
