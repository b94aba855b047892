/*
 * Tests for CommandRoute, which offers a command id to a list of CCmdTarget objects in order. For
 * each target, the message map built in GetMessageMap, chained to its base class's map, decides
 * whether the target handles the command. An update handler that enables or disables settles
 * IsEnabled and gates Execute. ContinueRouting passes the decision on to later targets, and
 * ModalScope blocks Execute. Handlers log into calls, so each test can check which handler ran.
 */
#include "framework/CCmdTarget.h"
#include "framework/CCmdUI.h"
#include "framework/CommandRoute.h"
#include "framework/ModalScope.h"

#include <QAction>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Command ids chosen for these tests. 200 to 203 form a range handled by one handler.
constexpr int kCopy = 100;
constexpr int kPaste = 101;
constexpr int kWindowFirst = 200;
constexpr int kWindowLast = 203;

// Shared log of handler calls, cleared before each test by the fixture's SetUp.
std::vector<std::string> calls;

// A view-like target: handles Copy, decides Paste's enabling without
// handling it, and lets Copy's enabling go on when told to.
class ViewTarget : public CCmdTarget {
public:
    bool canCopy = true;
    bool deferCopy = false;

protected:
    const MessageMap *GetMessageMap() const override
    {
        // A function-local static, so the map is built once and links to the base class's entries.
        static const MessageMap map(CCmdTarget::GetMessageMap(), {
                                                                     MapCommand(kCopy, &ViewTarget::OnCopy),
                                                                     MapUpdate(kCopy, &ViewTarget::OnUpdateCopy),
                                                                     MapUpdate(kPaste, &ViewTarget::OnUpdatePaste),
                                                                 });
        return &map;
    }
    void OnCopy() { calls.push_back("view copy"); }
    void OnUpdateCopy(CCmdUI *cmdUI)
    {
        // With deferCopy, the view gives no answer and the next target on the route decides.
        if (deferCopy)
            cmdUI->ContinueRouting();
        else
            cmdUI->Enable(canCopy);
    }
    // Disables Paste without handling it: the view can block a command that only a later target
    // carries out.
    void OnUpdatePaste(CCmdUI *cmdUI) { cmdUI->Enable(false); }
};

// A derived target whose map extends its base's.
class FrameTarget : public CCmdTarget {
protected:
    const MessageMap *GetMessageMap() const override
    {
        static const MessageMap map(CCmdTarget::GetMessageMap(), {
                                                                     MapCommandRange(kWindowFirst, kWindowLast, &FrameTarget::OnWindow),
                                                                 });
        return &map;
    }
    void OnWindow(int id) { calls.push_back("frame window " + std::to_string(id)); }
};

class MainFrameTarget : public FrameTarget {
protected:
    const MessageMap *GetMessageMap() const override
    {
        // Chained to FrameTarget's map, so the main frame also gets the window-id range.
        static const MessageMap map(FrameTarget::GetMessageMap(), {
                                                                      MapCommand(kCopy, &MainFrameTarget::OnCopy),
                                                                      MapCommand(kPaste, &MainFrameTarget::OnPaste),
                                                                  });
        return &map;
    }
    void OnCopy() { calls.push_back("main copy"); }
    void OnPaste() { calls.push_back("main paste"); }
};

class CommandRouteTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }

    ViewTarget view;
    MainFrameTarget mainFrame;
};

TEST_F(CommandRouteTest, TheFirstTargetWithAHandlerCarriesTheCommandOut)
{
    // Null entries in the route are skipped. The view comes first, so its Copy handler runs and
    // the main frame's does not.
    const CommandRoute route({&view, nullptr, &mainFrame});
    EXPECT_TRUE(route.Execute(kCopy));
    EXPECT_EQ(calls, std::vector<std::string>{"view copy"});

    calls.clear();
    // Without the view, Copy falls through to the main frame.
    const CommandRoute withoutView({nullptr, &mainFrame});
    EXPECT_TRUE(withoutView.Execute(kCopy));
    EXPECT_EQ(calls, std::vector<std::string>{"main copy"});
}

TEST_F(CommandRouteTest, ACommandNoTargetHandlesIsDisabledAndDoesNothing)
{
    const CommandRoute route({&view, &mainFrame});
    // 999 has neither an update nor a command handler on any target.
    EXPECT_FALSE(route.IsEnabled(999));
    EXPECT_FALSE(route.Execute(999));
    EXPECT_TRUE(calls.empty());
}

TEST_F(CommandRouteTest, AnUpdateHandlerThatDisablesStopsTheCommandEvenWhereALaterTargetHandlesIt)
{
    const CommandRoute route({&view, &mainFrame});
    // The view's update handler disables Paste, so the main frame's OnPaste never runs.
    EXPECT_FALSE(route.IsEnabled(kPaste));
    EXPECT_FALSE(route.Execute(kPaste));

    // With canCopy false, OnUpdateCopy disables Copy even though the view handles it.
    view.canCopy = false;
    EXPECT_FALSE(route.IsEnabled(kCopy));
    EXPECT_FALSE(route.Execute(kCopy));
    EXPECT_TRUE(calls.empty());
}

TEST_F(CommandRouteTest, ContinueRoutingLetsTheNextTargetDecide)
{
    view.deferCopy = true;
    const CommandRoute route({&view, &mainFrame});
    // No later update handler: a command handler anywhere enables it.
    EXPECT_TRUE(route.IsEnabled(kCopy));
    // A route of the view alone is enabled too, because the view itself has a Copy command
    // handler.
    const CommandRoute viewOnly({&view});
    EXPECT_TRUE(viewOnly.IsEnabled(kCopy));
}

TEST_F(CommandRouteTest, NothingIsCarriedOutWhileAModalRunWaitsButTheItemsKeepTheirState)
{
    const CommandRoute route({&view, &mainFrame});
    {
        // Execute is refused while this scope lives, though IsEnabled answers as usual.
        const ModalScope modal;
        EXPECT_TRUE(route.IsEnabled(kCopy)) << "menus and buttons are not greyed under a dialog";
        EXPECT_FALSE(route.Execute(kCopy));
    }
    EXPECT_TRUE(calls.empty());
    // Once the scope ends, the same route runs the view's handler.
    EXPECT_TRUE(route.Execute(kCopy));
    EXPECT_EQ(calls, std::vector<std::string>{"view copy"});
}

TEST_F(CommandRouteTest, RangeHandlersOfABaseMapReceiveTheChosenId)
{
    const CommandRoute route({&mainFrame});
    // Each id in 200 to 203 reaches OnWindow, which is declared in FrameTarget's map, through the
    // main frame.
    for (int id = kWindowFirst; id <= kWindowLast; ++id)
        EXPECT_TRUE(route.Execute(id));
    // 204 lies past the range, so nothing handles it.
    EXPECT_FALSE(route.Execute(kWindowLast + 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"frame window 200", "frame window 201", "frame window 202",
                                               "frame window 203"}));
}

TEST_F(CommandRouteTest, UpdateSetsTheItemsActionAndRemembersTheAnswer)
{
    QAction action;
    action.setEnabled(false);
    CCmdUI cmdUI(kCopy, &action);
    // The view's update handler enables Copy, which switches the action on and records the answer
    // in cmdUI.
    CommandRoute({&view}).Update(cmdUI);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(cmdUI.IsEnabled());

    CCmdUI unhandled(999, &action);
    // A command nobody handles turns the action off again.
    CommandRoute({&view}).Update(unhandled);
    EXPECT_FALSE(action.isEnabled());
}

}  // namespace
