/*
 * Tests the script editor's right-click menu: it must carry the Edit commands' own actions, in
 * order, enabled as the command route and the Edit menu have them, and choosing an item must run
 * the command. The menu runs its own event loop inside sendEvent, so the helper reads it from a
 * zero-delay timer that fires inside that loop, closes it and then triggers the chosen item. Each
 * test changes the editor and then reads the menu again.
 */
#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "shell/CMapsmithView.h"
#include "shell/ScriptEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// One command item as the menu showed it: its id, its action and whether it was enabled.
struct Item {
    int id;
    QAction *action;
    bool enabled;
};

class ContextMenuTest : public MainFrameTest {
protected:
    ScriptEditor *Editor() const { return dynamic_cast<CMapsmithView *>(frame->GetActiveView())->GetEditor(); }

    // Right-clicks the text and notes the command items while the menu
    // shows; then runs the item with the id, if one is given.
    std::vector<Item> OpenContextMenu(int run = 0) const
    {
        std::vector<Item> items;
        // The timer is queued before the event is sent, so it fires inside the menu's own loop;
        // the menu is closed before the item is triggered, so the command runs after the popup has
        // gone.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (const std::optional<int> id = CommandActions::CommandId(action)) {
                    items.push_back({*id, action, action->isEnabled()});
                    if (*id == run)
                        chosen = action;
                }
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        QWidget *viewport = Editor()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
        return items;
    }

    // The menu holds the commands' own actions, in order, each enabled as
    // the command route has it, as the Edit menu shows it.
    void ExpectStates(const std::vector<Item> &items, const std::vector<std::pair<int, bool>> &expected) const
    {
        ASSERT_EQ(items.size(), expected.size());
        QMenu *edit = OpenPopup("&Edit");
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(expected[i].first);
            EXPECT_EQ(items[i].id, expected[i].first);
            EXPECT_EQ(items[i].action, Action(items[i].id)) << "the command's own action";
            EXPECT_EQ(items[i].enabled, expected[i].second);
            EXPECT_EQ(items[i].enabled, frame->GetCommandRoute().IsEnabled(items[i].id));
            if (edit->actions().contains(items[i].action)) {
                EXPECT_EQ(items[i].action->isEnabled(), items[i].enabled) << "as on the Edit menu";
            }
        }
        edit->close();
    }
};

}  // namespace

// The situations run in order on the same editor: the second selects four bytes, and the third
// types x over that selection, which leaves no selection and something to undo; Redo stays off
// throughout and Select All stays on.
TEST_F(ContextMenuTest, ItsItemsAreTheEditCommandsEnabledAsOnTheMenuBar)
{
    struct Situation {
        const char *name;
        std::function<void(ScriptEditor &)> arrange;
        bool undo, selection, paste;
    };
    const Situation situations[] = {
        {"nothing selected, nothing to paste or undo",
         [](ScriptEditor &editor) {
             QApplication::clipboard()->clear();
             editor.SetText("some text");
             editor.SetSelection(2, 2);
         },
         false, false, false},
        {"a selection", [](ScriptEditor &editor) { editor.SetSelection(0, 4); }, false, true, false},
        {"text on the clipboard, typing to undo",
         [](ScriptEditor &editor) {
             QApplication::clipboard()->setText("clip");
             QTest::keyClicks(&editor, "x");
         },
         true, false, true},
    };
    for (const Situation &situation : situations) {
        SCOPED_TRACE(situation.name);
        situation.arrange(*Editor());
        ExpectStates(OpenContextMenu(), {{ID_EDIT_UNDO, situation.undo},
                                         {ID_EDIT_REDO, false},
                                         {ID_EDIT_CUT, situation.selection},
                                         {ID_EDIT_COPY, situation.selection},
                                         {ID_EDIT_PASTE, situation.paste},
                                         {ID_EDIT_CLEAR, situation.selection},
                                         {ID_EDIT_SELECT_ALL, true}});
    }
}

// Selecting bytes 4 to 9 and clearing removes " this", leaving "keep" and marking the document
// modified; Undo puts the bytes back.
TEST_F(ContextMenuTest, ItsItemsRunTheCommandsOnTheRoute)
{
    Editor()->SetText("keep this");
    Editor()->SetSelection(4, 9);
    OpenContextMenu(ID_EDIT_CLEAR);
    EXPECT_EQ(Editor()->Bytes(), "keep");
    EXPECT_TRUE(frame->GetActiveView()->GetDocument()->IsModified());

    OpenContextMenu(ID_EDIT_UNDO);
    EXPECT_EQ(Editor()->Bytes(), "keep this");

    OpenContextMenu(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(Editor()->SelectedBytes(), "keep this");
}
