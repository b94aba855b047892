#pragma once

#include <vector>

// Menus as data: each menu bar is a list of popups, each popup a list of
// items in display order. A separator is an item with no text and the id
// ID_SEPARATOR. An item with items of its own opens a submenu.

// Radio items of one popup form a group of which exactly one is checked.
enum class MenuItemState {
    Enabled,
    Grayed,
    Radio
};

struct MenuItemResource {
    const char *text = nullptr;  // "&New\tCtrl+N": after the tab comes the key shown
    int id = 0;
    MenuItemState state = MenuItemState::Enabled;
    std::vector<MenuItemResource> submenu;

    bool IsSeparator() const { return text == nullptr; }
    bool IsSubmenu() const { return !submenu.empty(); }
};

struct PopupResource {
    const char *title;
    std::vector<MenuItemResource> items;
};

struct MenuResource {
    int id;
    std::vector<PopupResource> popups;
};

// Returns nullptr for an id with no menu. The program's resources define it.
const MenuResource *FindMenuResource(int id);
