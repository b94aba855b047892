/*
 * Builds the program's menus as nested trees of items. Each item carries a caption, a command id,
 * a state and its own children. Item and Submenu shorten the writing of leaves and branches. Menus
 * builds all three trees once and keeps them. FindMenuResource returns a pointer into them by
 * resource id.
 */
#include "framework/MenuResource.h"

#include "res/ResourceIds.h"

#include <array>
#include <utility>

namespace {

// A default-constructed item stands for a separator. It has no text, id, state or children, and
// one shared copy is used everywhere a separator is needed.
const MenuItemResource kSeparator{};

// Leaves have no children. The state defaults to Enabled, so callers pass Grayed or Radio only
// where they need it.
MenuItemResource Item(const char *text, int id, MenuItemState state = MenuItemState::Enabled)
{
    return {text, id, state, {}};
}

// A branch has id 0 and is always Enabled, so the parent item only opens the list and sends no
// command of its own.
MenuItemResource Submenu(const char *text, std::vector<MenuItemResource> items)
{
    return {text, 0, MenuItemState::Enabled, std::move(items)};
}

// The menus are a function-local static built on the first call, so the vectors exist before any
// lookup. Every pointer that FindMenuResource returns stays valid until exit. In the captions, &
// marks the mnemonic letter. The text after \t only shows a shortcut; the key itself is bound in
// the accelerator table. The Recent File entries are grayed items carrying ID_FILE_MRU_FILE1. The
// four edition items share the Radio state.
const std::array<MenuResource, 3> &Menus()
{
    // 128 shows while no script window is open, 129 while one is active; 131
    // is the context menu of a script window's text.
    static const std::array<MenuResource, 3> menus{
        MenuResource{IDR_MAINFRAME,
                     {
                         {"&File",
                          {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN), kSeparator,
                           Item("Recent File", ID_FILE_MRU_FILE1, MenuItemState::Grayed), kSeparator,
                           Item("E&xit", ID_APP_EXIT)}},
                         {"&Edit", {Item("Preference&s...", ID_EDIT_PREFERENCES)}},
                         {"&View",
                          {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR),
                           Item("&Map Preview", ID_VIEW_MAP_PREVIEW), Item("Ta&bbed Windows", ID_VIEW_TABBED_WINDOWS)}},
                         {"&Help", {Item("&About Mapsmith...", ID_APP_ABOUT)}},
                     }},
        MenuResource{IDR_SCRIPTTYPE,
                     {
                         {"&File",
                          {Item("&New\tCtrl+N", ID_FILE_NEW), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                           Item("&Close", ID_FILE_CLOSE), Item("&Save\tCtrl+S", ID_FILE_SAVE),
                           Item("Save &As...", ID_FILE_SAVE_AS), kSeparator, Item("&Generate", ID_GENERATE),
                           Item("Export &Map Preview...", ID_FILE_EXPORT_MAP_PREVIEW), kSeparator,
                           Item("Recent File", ID_FILE_MRU_FILE1, MenuItemState::Grayed), kSeparator,
                           Item("E&xit", ID_APP_EXIT)}},
                         {"&Edit",
                          {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("Re&do\tCtrl+Y", ID_EDIT_REDO), kSeparator,
                           Item("Cu&t\tCtrl+X", ID_EDIT_CUT), Item("&Copy\tCtrl+C", ID_EDIT_COPY),
                           Item("&Paste\tCtrl+V", ID_EDIT_PASTE), kSeparator, Item("&Find...\tCtrl+F", ID_EDIT_FIND),
                           Item("&Replace...\tCtrl+H", ID_EDIT_REPLACE), Item("Find &Next\tF3", ID_EDIT_REPEAT),
                           Item("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL),
                           Item("&Go to Line...\tCtrl+G", ID_EDIT_GOTO_LINE), kSeparator,
                           Item("Complete &Word\tCtrl+Space", ID_EDIT_COMPLETE),
                           Item("&Quick Fix...\tCtrl+.", ID_EDIT_QUICK_FIX), kSeparator,
                           Item("F&ormat Script\tCtrl+Shift+I", ID_EDIT_FORMAT_SCRIPT),
                           Item("Format Se&lection", ID_EDIT_FORMAT_SELECTION), kSeparator,
                           Item("Preference&s...", ID_EDIT_PREFERENCES)}},
                         {"&View",
                          {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR), kSeparator,
                           Item("&Problems", ID_VIEW_PROBLEMS), Item("&Outline", ID_VIEW_OUTLINE),
                           Item("&Line Numbers", ID_VIEW_LINE_NUMBERS),
                           Submenu("Script &Edition",
                                   {Item("&Classic", ID_EDITION_CLASSIC, MenuItemState::Radio),
                                    Item("&Remaster", ID_EDITION_REMASTER, MenuItemState::Radio),
                                    Item("&Patch", ID_EDITION_PATCH, MenuItemState::Radio),
                                    Item("C&urrent", ID_EDITION_CURRENT, MenuItemState::Radio)}),
                           Item("&Map Preview", ID_VIEW_MAP_PREVIEW), kSeparator,
                           Item("Zoom &In\tCtrl++", ID_VIEW_ZOOM_IN), Item("Zoom O&ut\tCtrl+-", ID_VIEW_ZOOM_OUT),
                           Item("Reset &Zoom\tCtrl+0", ID_VIEW_ZOOM_RESET), kSeparator,
                           Item("&Caret Position", ID_VIEW_CARET_POSITION),
                           Item("Ta&bbed Windows", ID_VIEW_TABBED_WINDOWS)}},
                         {"&Window",
                          {Item("&New Window", ID_WINDOW_NEW), Item("&Cascade", ID_WINDOW_CASCADE),
                           Item("&Tile", ID_WINDOW_TILE_HORZ), Item("&Arrange Icons", ID_WINDOW_ARRANGE)}},
                         {"&Help", {Item("&About Mapsmith...", ID_APP_ABOUT)}},
                     }},
        MenuResource{IDR_SCRIPT_CONTEXT,
                     {
                         {"Script",
                          {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Item("Re&do\tCtrl+Y", ID_EDIT_REDO), kSeparator,
                           Item("Cu&t\tCtrl+X", ID_EDIT_CUT), Item("&Copy\tCtrl+C", ID_EDIT_COPY),
                           Item("&Paste\tCtrl+V", ID_EDIT_PASTE), Item("&Delete\tDel", ID_EDIT_CLEAR), kSeparator,
                           Item("Select &All\tCtrl+A", ID_EDIT_SELECT_ALL)}},
                     }},
    };
    // The reference points at the static, so callers can keep pointers to its elements.
    return menus;
}

}  // namespace

// Each lookup is a linear search of three menus.
const MenuResource *FindMenuResource(int id)
{
    for (const MenuResource &menu : Menus()) {
        if (menu.id == id)
            return &menu;
    }
    // Any id other than the three above, a dialog id for instance, gives nullptr.
    return nullptr;
}
