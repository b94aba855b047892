#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "framework/SettingsStore.h"
#include "shell/CMapsmithView.h"
#include "shell/EditorPreferences.h"
#include "shell/ScriptEditor.h"
#include "tests/support/ScriptedModalHost.h"

#include <QTest>

using Sci = QsciScintillaBase;

namespace {

constexpr char kMessy[] = "create_land {\r\nterrain_type GRASS   \r\nif A\r\nland_percent 5\r\nendif\r\n}\r\n";
constexpr char kTidy[] = "create_land {\r\n  terrain_type GRASS\r\n  if A\r\n    land_percent 5\r\n  endif\r\n}\r\n";

class FormatCommandTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        Editor()->SetText(kMessy);
    }
    void TearDown() override
    {
        SettingsStore store;
        for (const char *key : {EditorPreferences::kIndentWidthKey, EditorPreferences::kIndentWithTabsKey,
                                EditorPreferences::kOneStatementPerLineKey})
            store.WriteProfileValue(QString::fromLatin1(key), QVariant());
        EditorPreferences::Instance().Load();
    }
    ScriptEditor *Editor() const
    {
        auto *view = dynamic_cast<CMapsmithView *>(frame->GetActiveView());
        return view ? view->GetEditor() : nullptr;
    }
    bool Enabled(int id) const
    {
        frame->OnIdleUpdateCmdUI();
        return Action(id)->isEnabled();
    }
};

}  // namespace

// Format Script lays out the whole script as one change: one Undo brings
// the old text back, and the document counts as modified.
TEST_F(FormatCommandTest, FormatScriptIsOneUndoStep)
{
    ASSERT_TRUE(Enabled(ID_EDIT_FORMAT_SCRIPT));
    QTest::keyClick(Editor(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Editor()->Text(), kTidy);
    EXPECT_TRUE(frame->GetActiveView()->GetDocument()->IsModified());
    frame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Editor()->Text(), kMessy);
}

// Format Selection takes the whole lines the selection touches, and only
// with a selection.
TEST_F(FormatCommandTest, FormatSelectionTakesWholeLines)
{
    Editor()->SetSelection(0, 0);
    EXPECT_FALSE(Enabled(ID_EDIT_FORMAT_SELECTION));
    // From inside line 2 ("if A") to the start of line 4 ("endif"): lines 2 and 3.
    Editor()->SetSelection(QByteArray(kMessy).indexOf("if A") + 1, QByteArray(kMessy).indexOf("endif"));
    ASSERT_TRUE(Enabled(ID_EDIT_FORMAT_SELECTION));
    frame->OnCommand(ID_EDIT_FORMAT_SELECTION);
    EXPECT_EQ(Editor()->Text(),
              "create_land {\r\nterrain_type GRASS   \r\n  if A\r\n    land_percent 5\r\nendif\r\n}\r\n");
    frame->OnCommand(ID_EDIT_UNDO);
    EXPECT_EQ(Editor()->Text(), kMessy);
}

// The indentation follows the settings store; a script the formatter
// refuses stays as it is and the reason is shown.
TEST_F(FormatCommandTest, FollowsTheSettingsAndExplainsARefusal)
{
    SettingsStore store;
    store.WriteProfileValue(QString::fromLatin1(EditorPreferences::kIndentWithTabsKey), 1);
    EditorPreferences::Instance().Load();
    frame->OnCommand(ID_EDIT_FORMAT_SCRIPT);
    EXPECT_EQ(Editor()->Text(), "create_land {\r\n\tterrain_type GRASS\r\n\tif A\r\n\t\tland_percent 5\r\n\tendif\r\n}\r\n");

    const QByteArray glued = "create_land {\n/*\xe9t\xe9 terrain_type GRASS\n}\n";
    Editor()->SetText(glued);
    ScriptedModalHost host;
    host.AnswerMessage(IDOK);
    frame->OnCommand(ID_EDIT_FORMAT_SCRIPT);
    EXPECT_EQ(Editor()->Text(), glued);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, QString::fromUtf8("The script was not formatted.\nLine 2: '/*été' is one word to the "
                                                       "game, not a comment mark; put a space between the mark and "
                                                       "the text and format again."));
    EXPECT_FALSE(Editor()->CanUndo());
}
