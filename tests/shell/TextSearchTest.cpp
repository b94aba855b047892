/*
 * Tests TextSearch on a real ScriptEditor: finding forward and backward with case, whole-word and
 * regular-expression options, wrapping around the ends, replacing one selected match, and
 * replacing every match as one undo step. Positions are byte offsets read back from Scintilla's
 * selection. A search starts from the current selection, so each case sets the text and caret
 * first.
 */
#include "shell/ScriptEditor.h"
#include "shell/TextSearch.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

using Sci = QsciScintillaBase;

namespace {

// One find: the options, the caret it starts from, and the selection and outcome it should end
// with.
struct FindCase {
    const char *name;
    SearchOptions options;
    qsizetype caret;
    SearchDirection direction;
    qsizetype expectedBegin;  // -1: not found
    qsizetype expectedEnd;
    SearchOutcome expected = SearchOutcome::Found;
};

// 0         1         2         3
// 0123456789012345678901234567890123456
const QByteArray kText = "Land land_percent LAND\r\nland land\r\n";

// Bytes with NULs in them.
template <qsizetype N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 keeps every byte, NULs inside included;
    // building from a plain pointer would stop at the first NUL.
    return QByteArray(text, N - 1);
}

class TextSearchTest : public ::testing::Test {
protected:
    // Scintilla positions, which are byte offsets into the editor's text.
    qsizetype SelectionStart() const { return editor.SendScintilla(Sci::SCI_GETSELECTIONSTART); }
    qsizetype SelectionEnd() const { return editor.SendScintilla(Sci::SCI_GETSELECTIONEND); }

    ScriptEditor editor;
};

}  // namespace

TEST_F(TextSearchTest, FindNextSelectsTheMatchInEitherDirectionAndWraps)
{
    // In kText, "Land" is at 0-4, land_percent at 5-17 and "LAND" at 18-22; after CR LF, "land" is
    // at 24-28 and 29-33. From caret 1, an any-case "land" is first found inside land_percent at
    // 5, and whole word skips ahead to 18. A case-matched "Land" from 30 is found only by wrapping
    // to 0.
    const std::vector<FindCase> cases{
        {"forward, any case", {"land", false, false, false}, 1, SearchDirection::Forward, 5, 9},
        {"match case", {"LAND", true, false, false}, 0, SearchDirection::Forward, 18, 22},
        {"whole word skips land_percent", {"land", false, true, false}, 1, SearchDirection::Forward, 18, 22},
        {"wraps at the end", {"Land", true, false, false}, 30, SearchDirection::Forward, 0, 4, SearchOutcome::FoundAfterWrapping},
        {"backward", {"land", false, true, false}, 24, SearchDirection::Backward, 18, 22},
        {"backward wraps at the start", {"land", true, false, false}, 0, SearchDirection::Backward, 29, 33, SearchOutcome::FoundAfterWrapping},
        {"regular expression", {"l[a-z]+_\\w+", false, false, true}, 0, SearchDirection::Forward, 5, 17},
        {"not found", {"water", false, false, false}, 3, SearchDirection::Forward, -1, -1},
    };
    for (const FindCase &c : cases) {
        SCOPED_TRACE(c.name);
        editor.SetText(kText);
        editor.SetSelection(c.caret, c.caret);
        const SearchOutcome outcome = TextSearch::FindNext(editor, c.options, c.direction);
        // A miss leaves the selection where the case put it.
        if (c.expectedBegin < 0) {
            EXPECT_EQ(outcome, SearchOutcome::NotFound);
            EXPECT_EQ(SelectionStart(), c.caret) << "the selection stays";
            continue;
        }
        EXPECT_EQ(outcome, c.expected);
        EXPECT_EQ(SelectionStart(), c.expectedBegin);
        EXPECT_EQ(SelectionEnd(), c.expectedEnd);
    }
}

TEST_F(TextSearchTest, RepeatedFindNextWalksThroughEveryMatch)
{
    editor.SetText(kText);
    editor.SetSelection(0, 0);
    const SearchOptions options{"land", false, true, false};
    std::vector<qsizetype> starts;
    std::vector<SearchOutcome> outcomes;
    for (int i = 0; i < 5; ++i) {
        outcomes.push_back(TextSearch::FindNext(editor, options, SearchDirection::Forward));
        starts.push_back(SelectionStart());
    }
    // The first search from 0 finds the match at 0 itself; each later one starts past the selected
    // match, and the fifth wraps back to 0.
    EXPECT_EQ(starts, (std::vector<qsizetype>{0, 18, 24, 29, 0}));
    EXPECT_EQ(outcomes, (std::vector<SearchOutcome>{SearchOutcome::Found, SearchOutcome::Found, SearchOutcome::Found,
                                                    SearchOutcome::Found, SearchOutcome::FoundAfterWrapping}));
}

TEST_F(TextSearchTest, ABadExpressionIsReportedAndChangesNothing)
{
    editor.SetText(kText);
    // The unclosed group makes the pattern invalid; neither find nor replace-all changes the text.
    const SearchOptions options{"land(", false, false, true};
    EXPECT_EQ(TextSearch::FindNext(editor, options, SearchDirection::Forward), SearchOutcome::BadPattern);
    const ReplaceAllOutcome outcome = TextSearch::ReplaceAll(editor, options, "x");
    EXPECT_TRUE(outcome.badPattern);
    EXPECT_EQ(editor.Bytes(), kText);
}

TEST_F(TextSearchTest, ReplaceAllCountsIsOneUndoStepAndKeepsEveryOtherByte)
{
    // The text holds a non-ASCII byte, a NUL, and CR and LF line ends; replacing must keep these
    // bytes and write the replacement's own 0xFF byte unchanged.
    const QByteArray text = Bytes("a\xE9 land\rland\0land\nx");
    editor.SetText(text);
    const ReplaceAllOutcome outcome = TextSearch::ReplaceAll(editor, {"land", true, true, false}, "water\xFF");
    EXPECT_EQ(outcome.count, 3);
    EXPECT_EQ(editor.Bytes(), Bytes("a\xE9 water\xFF\rwater\xFF\0water\xFF\nx"));
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ(editor.Bytes(), text) << "one Undo takes back every replacement";
}

TEST_F(TextSearchTest, ReplaceAllWithGroupsAndEmptyMatches)
{
    editor.SetText("size 10 size 20");
    EXPECT_EQ(TextSearch::ReplaceAll(editor, {"size (\\d+)", true, false, true}, "land_percent \\1\\\\").count, 2);
    EXPECT_EQ(editor.Bytes(), QByteArray("land_percent 10\\ land_percent 20\\"));

    editor.SetText("ab");
    // x* matches the empty string at 0, 1 and 2 (before a, before b and at the end), giving 3
    // replacements and "-a-b-".
    EXPECT_EQ(TextSearch::ReplaceAll(editor, {"x*", true, false, true}, "-").count, 3);
    EXPECT_EQ(editor.Bytes(), QByteArray("-a-b-"));
}

TEST_F(TextSearchTest, ReplaceAllThatWouldOutgrowTheLimitReplacesNothing)
{
    // The text is kMaxBytes - 10 bytes with two 4-byte matches. "water_land" adds 6 bytes per
    // match, reaching kMaxBytes + 2, so nothing is replaced; "landxyz" adds 3 per match, reaching
    // kMaxBytes - 4, which fits.
    QByteArray text(ScriptEditor::kMaxBytes - 10, 'x');
    text.replace(0, 4, "land");
    text.replace(100, 4, "land");
    editor.SetText(text);
    const ReplaceAllOutcome tooLarge = TextSearch::ReplaceAll(editor, {"land", true, false, false}, "water_land");
    EXPECT_TRUE(tooLarge.tooLarge);
    EXPECT_EQ(tooLarge.count, 0);
    EXPECT_EQ(editor.Bytes(), text);

    const ReplaceAllOutcome fits = TextSearch::ReplaceAll(editor, {"land", true, false, false}, "landxyz");
    EXPECT_EQ(fits.count, 2);
    EXPECT_EQ(editor.Length(), ScriptEditor::kMaxBytes - 4);
}

TEST_F(TextSearchTest, ReplaceReplacesTheSelectedMatchThenSelectsTheNext)
{
    editor.SetText("land land land");
    editor.SetSelection(0, 0);
    const SearchOptions options{"land", true, false, false};
    // With an empty selection, Replace only finds and selects the first match. The next call
    // replaces that selection and selects the following match, at 4 to 8 in "sea land land".
    EXPECT_EQ(TextSearch::Replace(editor, options, "sea"), SearchOutcome::Found);
    EXPECT_EQ(editor.Bytes(), QByteArray("land land land")) << "nothing was selected yet: only found";
    EXPECT_EQ(SelectionStart(), 0);
    EXPECT_EQ(TextSearch::Replace(editor, options, "sea"), SearchOutcome::Found);
    EXPECT_EQ(editor.Bytes(), QByteArray("sea land land"));
    EXPECT_EQ(SelectionStart(), 4);
    EXPECT_EQ(SelectionEnd(), 8);
}
