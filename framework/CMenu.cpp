/*
 * Builds the popup menus of a menu resource and keeps them for the frame. LoadMenu makes one QMenu
 * per popup of the resource and fills it through AddItems, which recurses into submenus. Each
 * command item uses the QAction that CommandActions gives for its id, with the item's text and
 * state applied. WindowPopup later searches the kept popups for the one that holds the new-window
 * command.
 */
#include "framework/CMenu.h"

#include "framework/CommandActions.h"
#include "framework/MenuResource.h"
#include "framework/StandardIds.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Separators and submenus take no action of their own. All radio items at one level share a single
// group, made at the first of them, even when a separator stands between them. Each recursive call
// for a submenu starts with no group, so a submenu gets its own.
void AddItems(QMenu *popup, const std::vector<MenuItemResource> &items, CommandActions &actions)
{
    QActionGroup *radioGroup = nullptr;
    for (const MenuItemResource &item : items) {
        if (item.IsSeparator()) {
            popup->addSeparator();
            continue;
        }
        if (item.IsSubmenu()) {
            AddItems(popup->addMenu(QString::fromLatin1(item.text)), item.submenu, actions);
            continue;
        }
        QAction *action = actions.Action(item.id);
        action->setText(QString::fromLatin1(item.text));
        if (item.state == MenuItemState::Grayed)
            action->setEnabled(false);
        if (item.state == MenuItemState::Radio) {
            // The group only draws the items as choices; the command route
            // decides which one is checked.
            if (!radioGroup)
                radioGroup = new QActionGroup(popup);
            action->setCheckable(true);
            radioGroup->addAction(action);
        }
        popup->addAction(action);
    }
}

}  // namespace

bool CMenu::LoadMenu(int id, CommandActions &actions, QWidget *parent)
{
    const MenuResource *resource = FindMenuResource(id);
    if (!resource)
        return false;
    for (const PopupResource &popupResource : resource->popups) {
        auto *popup = new QMenu(QString::fromLatin1(popupResource.title), parent);
        AddItems(popup, popupResource.items, actions);
        m_popups.push_back(popup);
    }
    return true;
}

// Returns the first popup, in load order, with an item whose id is ID_WINDOW_NEW. Returns nullptr
// when no popup has one, or before LoadMenu has run.
QMenu *CMenu::WindowPopup() const
{
    for (QMenu *popup : m_popups) {
        for (const QAction *action : popup->actions()) {
            if (CommandActions::CommandId(action) == ID_WINDOW_NEW)
                return popup;
        }
    }
    return nullptr;
}
