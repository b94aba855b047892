/*
 * Serves the program's resource strings by numeric id. The entries live in a constexpr array, and
 * two compile-time checks require it to be sorted by id with no id repeated. FindResourceString
 * then bisects it with lower_bound. The ids come both from ResourceIds.h and from the framework's
 * standard ids, so an entry's place in the array follows its numeric value, not its header. Many
 * texts carry two parts split by \n: a longer prompt, then a short name. The IDR_SCRIPTTYPE entry
 * has several \n-separated fields.
 */
#include "framework/StringTable.h"

#include "res/ResourceIds.h"

#include <algorithm>
#include <array>

namespace {

// One row of the table. The text points to a string literal, so it lives for the whole run.
struct StringEntry {
    int id;
    const char *text;
};

// All sixteen recent-file entries share this one prompt. The checks below require
// ID_FILE_MRU_FILE16 to lie above ID_FILE_MRU_FILE1 + 14 and below ID_EDIT_CLEAR.
constexpr StringEntry RecentFilePrompt(int id)
{
    return {id, "Open this document"};
}

// Kept sorted by id so lookups can bisect.
constexpr std::array kStrings{
    StringEntry{IDR_MAINFRAME, "Mapsmith"},
    StringEntry{IDR_SCRIPTTYPE, "\nRMS\nRMS\nRMS Files (*.rms)\n.rms\nMapsmithDocument\nRMS Document"},
    StringEntry{ID_GENERATE, "Auto generate RMS file\nGenerate"},
    StringEntry{ID_EDIT_GOTO_LINE, "Move to the line with the specified number\nGo to Line"},
    StringEntry{ID_EDIT_COMPLETE, "List the names that fit at the caret\nComplete"},
    StringEntry{ID_EDIT_QUICK_FIX, "Choose one of the fixes offered for the problem at the caret\nQuick Fix"},
    StringEntry{ID_VIEW_PROBLEMS, "Show or hide the list of the script's problems\nProblems"},
    StringEntry{ID_VIEW_OUTLINE, "Show or hide the outline of the script\nOutline"},
    StringEntry{ID_VIEW_LINE_NUMBERS, "Show or hide line numbers\nLine Numbers"},
    StringEntry{ID_EDITION_CLASSIC, "Check the script against the classic edition of the game\nClassic"},
    StringEntry{ID_EDITION_REMASTER, "Check the script against the remastered edition of the game\nRemaster"},
    StringEntry{ID_EDITION_PATCH, "Check the script against the patched edition of the game\nPatch"},
    StringEntry{ID_EDITION_CURRENT, "Check the script against the current edition of the game\nCurrent"},
    StringEntry{ID_EDIT_FIND_PREVIOUS, "Find the previous occurrence of the specified text\nFind Previous"},
    StringEntry{ID_VIEW_MAP_PREVIEW, "Show or hide the map the active script makes\nMap Preview"},
    StringEntry{ID_FILE_EXPORT_MAP_PREVIEW, "Save the map preview as a PNG picture\nExport Map Preview"},
    StringEntry{ID_EDIT_PREFERENCES, "Change the undo history, the largest script, line ends, font and wrapping\nPreferences"},
    StringEntry{ID_VIEW_ZOOM_IN, "Show the text of the active window larger\nZoom In"},
    StringEntry{ID_VIEW_ZOOM_OUT, "Show the text of the active window smaller\nZoom Out"},
    StringEntry{ID_VIEW_ZOOM_RESET, "Show the text of the active window at its normal size\nReset Zoom"},
    StringEntry{ID_VIEW_CARET_POSITION, "Show or hide the caret's line and column in the status bar\nCaret Position"},
    StringEntry{ID_VIEW_TABBED_WINDOWS, "Show the script windows as tabs or as overlapping windows\nTabbed Windows"},
    StringEntry{ID_EDIT_FORMAT_SCRIPT, "Indent the script by its nesting and remove trailing blanks\nFormat Script"},
    StringEntry{ID_EDIT_FORMAT_SELECTION, "Indent the selected lines by their nesting and remove trailing blanks\nFormat Selection"},
    StringEntry{AFX_IDS_IDLEMESSAGE, "For Help, press F1"},
    StringEntry{AFX_IDS_HELPMODEMESSAGE, "Select an object on which to get Help"},
    StringEntry{ID_FILE_NEW, "Create a new document\nNew"},
    StringEntry{ID_FILE_OPEN, "Open an existing document\nOpen"},
    StringEntry{ID_FILE_CLOSE, "Close the active document\nClose"},
    StringEntry{ID_FILE_SAVE, "Save the active document\nSave"},
    StringEntry{ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
    StringEntry{ID_FILE_PRINT, "Print the current file\nPrint"},
    RecentFilePrompt(ID_FILE_MRU_FILE1),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 1),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 2),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 3),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 4),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 5),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 6),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 7),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 8),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 9),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 10),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 11),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 12),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 13),
    RecentFilePrompt(ID_FILE_MRU_FILE1 + 14),
    RecentFilePrompt(ID_FILE_MRU_FILE16),
    StringEntry{ID_EDIT_CLEAR, "Erase the selection\nErase"},
    StringEntry{ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    StringEntry{ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    StringEntry{ID_EDIT_FIND, "Find the specified text\nFind"},
    StringEntry{ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    StringEntry{ID_EDIT_REPEAT, "Repeat the last action\nRepeat"},
    StringEntry{ID_EDIT_REPLACE, "Replace specific text with different text\nReplace"},
    StringEntry{ID_EDIT_SELECT_ALL, "Select the entire document\nSelect All"},
    StringEntry{ID_EDIT_UNDO, "Undo the last action\nUndo"},
    StringEntry{ID_EDIT_REDO, "Redo the previously undone action\nRedo"},
    StringEntry{ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    StringEntry{ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    StringEntry{ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    StringEntry{ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    StringEntry{ID_WINDOW_SPLIT, "Split the active window into panes\nSplit"},
    StringEntry{ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    StringEntry{ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    StringEntry{ID_HELP_FINDER, "List Help topics\nHelp Topics"},
    StringEntry{ID_CONTEXT_HELP, "Display help for clicked on buttons, menus and windows\nHelp"},
    StringEntry{ID_HELP, "Display help for current task or command\nHelp"},
    StringEntry{ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
    StringEntry{ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
    StringEntry{ID_INDICATOR_CAPS, "CAP"},
    StringEntry{ID_INDICATOR_NUM, "NUM"},
    StringEntry{ID_INDICATOR_SCRL, "SCRL"},
    StringEntry{ID_INDICATOR_CARET, "Ln %1, Col %2"},
    StringEntry{ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    StringEntry{ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    StringEntry{AFX_IDS_SCSIZE, "Change the window size"},
    StringEntry{AFX_IDS_SCMOVE, "Change the window position"},
    StringEntry{AFX_IDS_SCMINIMIZE, "Reduce the window to an icon"},
    StringEntry{AFX_IDS_SCMAXIMIZE, "Enlarge the window to full size"},
    StringEntry{AFX_IDS_SCCLOSE, "Close the active window and prompts to save the documents"},
    StringEntry{AFX_IDS_SCRESTORE, "Restore the window to normal size"},
    StringEntry{AFX_IDS_MDICHILD, "Activate this window"},
};

// The check runs at compile time, so an entry placed out of order stops the build. For example,
// ResourceIds.h declares ID_EDIT_FORMAT_SCRIPT (32810) before ID_FILE_EXPORT_MAP_PREVIEW (32791).
// In this table, though, the format entries come after ID_VIEW_TABBED_WINDOWS (32797), because the
// order is numeric.
static_assert(std::ranges::is_sorted(kStrings, {}, &StringEntry::id), "the string table must stay sorted by id");
// Once sorting holds, any repeated id must sit next to its twin. Finding no equal neighbours
// therefore proves every id is unique, and lower_bound can have only one match.
static_assert(std::ranges::adjacent_find(kStrings, {}, &StringEntry::id) == kStrings.end(), "string ids must be unique");

}  // namespace

// Returns the text for the id, or nullptr if the table has no such id. A returned pointer stays
// valid for the whole run.
const char *FindResourceString(int id)
{
    // This is a binary search on id, which relies on the asserted sort. It yields the first entry
    // whose id is not below the one asked for.
    const auto found = std::ranges::lower_bound(kStrings, id, {}, &StringEntry::id);
    // Three cases follow. An id in the table lands on its own entry. An id between two entries,
    // such as 32785, lands on the next one up (32790) and fails the equality test. An id above
    // every entry gives end. The last two return nullptr.
    return found != kStrings.end() && found->id == id ? found->text : nullptr;
}
