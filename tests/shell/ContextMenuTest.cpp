#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "shell/CMapsmithView.h"
#include "shell/ScriptEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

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

TEST_F(ContextMenuTest, ItsItemsAreTheEditCommandsEnabledAsOnTheMenuBar)
{
    QApplication::clipboard()->clear();
    Editor()->SetText("some text");
    Editor()->SetSelection(2, 2);
    {
        SCOPED_TRACE("nothing selected, nothing to paste or undo");
        ExpectStates(OpenContextMenu(), {{ID_EDIT_UNDO, false},
                                         {ID_EDIT_CUT, false},
                                         {ID_EDIT_COPY, false},
                                         {ID_EDIT_PASTE, false},
                                         {ID_EDIT_CLEAR, false},
                                         {ID_EDIT_SELECT_ALL, true}});
    }
    Editor()->SetSelection(0, 4);
    {
        SCOPED_TRACE("a selection");
        ExpectStates(OpenContextMenu(), {{ID_EDIT_UNDO, false},
                                         {ID_EDIT_CUT, true},
                                         {ID_EDIT_COPY, true},
                                         {ID_EDIT_PASTE, false},
                                         {ID_EDIT_CLEAR, true},
                                         {ID_EDIT_SELECT_ALL, true}});
    }
    QApplication::clipboard()->setText("clip");
    QTest::keyClicks(Editor(), "x");
    {
        SCOPED_TRACE("text on the clipboard, typing to undo");
        ExpectStates(OpenContextMenu(), {{ID_EDIT_UNDO, true},
                                         {ID_EDIT_CUT, false},
                                         {ID_EDIT_COPY, false},
                                         {ID_EDIT_PASTE, true},
                                         {ID_EDIT_CLEAR, false},
                                         {ID_EDIT_SELECT_ALL, true}});
    }
}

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
