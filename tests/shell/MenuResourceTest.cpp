/*
 * Checks the main frame's menu bar, toolbar and accelerator keys against fixed tables. Menu 128 is
 * expected while no script window is open and menu 129 while one is, compared item by item with
 * each item's command id read through CommandActions. The toolbar must show its buttons in order
 * with a distinct image for each. A RecordingApp catches every command id, so each accelerator key
 * can be shown to send exactly its one command.
 */
#include "tests/shell/MainFrameFixture.h"

#include <QTest>

#include <set>
#include <vector>

namespace {

// One menu item as the menu bar shows it; a separator has no text and id 0.
struct Item {
    QString text;
    int id;
    // Items compare by text and id; PrintTo lets gtest show them readably when a comparison fails.
    bool operator==(const Item &) const = default;
};
void PrintTo(const Item &item, std::ostream *out)
{
    *out << '"' << item.text.toStdString() << "\" " << item.id;
}

struct PopupItems {
    QString title;
    std::vector<Item> items;
};

// Separators are compared as this value: empty text and ID_SEPARATOR.
const Item separator{QString(), ID_SEPARATOR};

const std::vector<PopupItems> menu128{
    {"&File",
     {{"&New\tCtrl+N", ID_FILE_NEW},
      {"&Open...\tCtrl+O", ID_FILE_OPEN},
      separator,
      {"Recent File", ID_FILE_MRU_FILE1},
      separator,
      {"E&xit", ID_APP_EXIT}}},
    // Preferences are within reach with no script open too.
    {"&Edit", {{"Preference&s...", ID_EDIT_PREFERENCES}}},
    {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}},
    {"&Help", {{"&About Mapsmith...", ID_APP_ABOUT}}},
};

const std::vector<PopupItems> menu129{
    {"&File",
     {{"&New\tCtrl+N", ID_FILE_NEW},
      {"&Open...\tCtrl+O", ID_FILE_OPEN},
      {"&Close", ID_FILE_CLOSE},
      {"&Save\tCtrl+S", ID_FILE_SAVE},
      {"Save &As...", ID_FILE_SAVE_AS},
      separator,
      {"&Generate", ID_GENERATE},
      {"Export &Map Preview...", ID_FILE_EXPORT_MAP_PREVIEW},
      separator,
      {"Recent File", ID_FILE_MRU_FILE1},
      separator,
      {"E&xit", ID_APP_EXIT}}},
    {"&Edit",
     {{"&Undo\tCtrl+Z", ID_EDIT_UNDO},
      {"Re&do\tCtrl+Y", ID_EDIT_REDO},
      separator,
      {"Cu&t\tCtrl+X", ID_EDIT_CUT},
      {"&Copy\tCtrl+C", ID_EDIT_COPY},
      {"&Paste\tCtrl+V", ID_EDIT_PASTE}}},
    {"&View", {{"&Toolbar", ID_VIEW_TOOLBAR}, {"&Status Bar", ID_VIEW_STATUS_BAR}}},
    {"&Window",
     {{"&New Window", ID_WINDOW_NEW},
      {"&Cascade", ID_WINDOW_CASCADE},
      {"&Tile", ID_WINDOW_TILE_HORZ},
      {"&Arrange Icons", ID_WINDOW_ARRANGE}}},
    {"&Help", {{"&About Mapsmith...", ID_APP_ABOUT}}},
};

class MenuResourceTest : public MainFrameTest {
protected:
    // The menu bar as shown, without the Window menu's list of windows.
    void ExpectMenuBar(const std::vector<PopupItems> &expected) const
    {
        QStringList titles;
        for (const PopupItems &popup : expected)
            titles << popup.title;
        // Checking the titles first means every Popup call below finds its popup and never returns
        // nullptr.
        ASSERT_EQ(PopupTitles(), titles);
        for (const PopupItems &popup : expected) {
            std::vector<Item> items;
            for (QAction *action : Popup(popup.title)->actions()) {
                // Only the expected number of leading actions is compared, so the window list the
                // Window menu adds after its items is ignored.
                if (items.size() == popup.items.size())
                    break;
                items.push_back(action->isSeparator()
                                    ? separator
                                    : Item{action->text(), CommandActions::CommandId(action).value_or(-1)});
            }
            EXPECT_EQ(items, popup.items) << popup.title.toStdString();
        }
    }
};

TEST_F(MenuResourceTest, Menu129ShowsWhileAScriptWindowIsActiveAnd128WhenTheLastOneCloses)
{
    ExpectMenuBar(menu129);
    // A second window on the same document must leave menu 129 in place.
    frame->OnCommand(ID_WINDOW_NEW);
    ExpectMenuBar(menu129);

    CloseAllScriptWindows();
    // Closing the last script window switches the bar to menu 128, and OnFileNew brings 129 back.
    ExpectMenuBar(menu128);

    app.OnFileNew();
    ExpectMenuBar(menu129);
}

TEST_F(MenuResourceTest, TheRecentFilePlaceholderIsGrayedInBothMenus)
{
    // The idle update refreshes the enabled states while a script window is open; with none open,
    // opening the File popup must do the same.
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Action(ID_FILE_MRU_FILE1)->isEnabled());
    CloseAllScriptWindows();
    OpenPopup("&File");
    EXPECT_FALSE(Action(ID_FILE_MRU_FILE1)->isEnabled());
}

TEST_F(MenuResourceTest, ToolbarButtonsInOrderWithSeparators)
{
    std::vector<int> buttons;
    for (QAction *action : ToolBar().actions())
        buttons.push_back(action->isSeparator() ? ID_SEPARATOR : CommandActions::CommandId(action).value_or(-1));
    EXPECT_EQ(buttons, (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_SEPARATOR,
                                         ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR, ID_GENERATE}));

    std::set<qint64> images;
    for (QAction *action : ToolBar().actions()) {
        if (action->isSeparator())
            continue;
        const QImage image = action->icon().pixmap(QSize(16, 15)).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(16, 15));
        // The images are hashed by their pixel bytes, so two buttons with identical images
        // collapse into one entry and the count below falls short of 8.
        images.insert(qHashBits(image.constBits(), image.sizeInBytes()));
        const QImage twice = action->icon().pixmap(QSize(32, 30)).toImage();
        // The doubled size must come back at exactly 32 by 30.
        EXPECT_EQ(twice.size(), QSize(32, 30)) << "a drawing of its own at twice the size";
    }
    EXPECT_EQ(images.size(), 8u) << "every button has an image of its own";
}

// Every key of accelerator table 128 sends its command: the test's
// application handles them all and records what arrives.
class RecordingApp : public CMapsmithApp {
public:
    std::vector<int> received;

protected:
    const MessageMap *GetMessageMap() const override
    {
        // The range 0 to 0xFFFF sends every command id to Record, and unmatched messages go on to
        // the base map. The map is a function-local static, so it is built once and shared by
        // every RecordingApp.
        static const MessageMap map(CMapsmithApp::GetMessageMap(), {
                                                                       MapCommandRange(0, 0xFFFF, &RecordingApp::Record),
                                                                   });
        return &map;
    }
    void Record(int id) { received.push_back(id); }
};

struct Accelerator {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int id;
};

TEST(AcceleratorTable, EachKeySendsItsCommand)
{
    RecordingApp app;
    ASSERT_TRUE(app.InitInstance());
    CMDIFrameWnd *frame = app.GetMainFrame();
    // Without a script window the route ends at the application, which
    // records every command instead of carrying it out.
    for (QMdiSubWindow *window : frame->MDIClient()->subWindowList())
        window->close();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    // Ctrl+C and Ctrl+Insert both copy; Shift+Delete and Ctrl+X both cut; Ctrl+V and Shift+Insert
    // both paste; Alt+Backspace and Ctrl+Z both undo.
    const std::vector<Accelerator> table{
        {Qt::Key_C, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_N, Qt::ControlModifier, ID_FILE_NEW},
        {Qt::Key_O, Qt::ControlModifier, ID_FILE_OPEN},
        {Qt::Key_S, Qt::ControlModifier, ID_FILE_SAVE},
        {Qt::Key_V, Qt::ControlModifier, ID_EDIT_PASTE},
        {Qt::Key_Backspace, Qt::AltModifier, ID_EDIT_UNDO},
        {Qt::Key_Delete, Qt::ShiftModifier, ID_EDIT_CUT},
        {Qt::Key_F6, Qt::NoModifier, ID_NEXT_PANE},
        {Qt::Key_F6, Qt::ShiftModifier, ID_PREV_PANE},
        {Qt::Key_Insert, Qt::ControlModifier, ID_EDIT_COPY},
        {Qt::Key_Insert, Qt::ShiftModifier, ID_EDIT_PASTE},
        {Qt::Key_X, Qt::ControlModifier, ID_EDIT_CUT},
        {Qt::Key_Z, Qt::ControlModifier, ID_EDIT_UNDO},
    };
    for (const Accelerator &accelerator : table) {
        // Clearing before each key makes the comparison demand exactly one id from that key and no
        // other.
        app.received.clear();
        // Refreshes the command states before each key press, as the frame's idle time would.
        frame->OnIdleUpdateCmdUI();
        QTest::keyClick(frame, accelerator.key, accelerator.modifiers);
        EXPECT_EQ(app.received, std::vector<int>{accelerator.id})
            << QKeySequence(accelerator.key | accelerator.modifiers).toString().toStdString();
    }
}

}  // namespace
