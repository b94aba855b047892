/*
 * Tests the editor's editing preferences through the main frame: undo depth, the largest script
 * size, the line end Enter types, the Preferences dialog, zoom, the caret pane and tabbed windows.
 * Each test runs with default EditorOptions, set before and after it, because
 * EditorPreferences::Instance() is one object shared by every window and every test. The helpers
 * reach the active window's editor and document, press keys only once the frame is active and its
 * command states are refreshed, and write or read raw files in a temporary folder. The undo test
 * is table driven: kSequences lists each step with the text expected under either depth, and the
 * test replays every sequence with both depths.
 */
#include "tests/shell/AnswerPopupMenu.h"
#include "tests/shell/MainFrameFixture.h"

#include "framework/CDocument.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/SettingsStore.h"
#include "shell/CMapsmithView.h"
#include "shell/CPreferencesDlg.h"
#include "shell/DiagnosticMarks.h"
#include "shell/EditorPreferences.h"
#include "shell/ScriptAnalyzer.h"
#include "shell/ScriptAssist.h"
#include "shell/ScriptEditor.h"
#include "shell/TextSearch.h"
#include "res/ControlIds.h"
#include "tests/support/RawFiles.h"
#include "tests/support/ScriptSamples.h"
#include "tests/support/ScriptedModalHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using Sci = QsciScintillaBase;

namespace {

// Fixture whose Editor(), Document() and Key() act on whichever script window is active at the
// moment, so opening or creating a script moves them to the new window.
class EditingPreferencesTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // SetOptions also writes the settings store (the restart test reads defaults back after
        // it), so a test starts from defaults whatever an earlier run stored.
        EditorPreferences::Instance().SetOptions(EditorOptions());
        frame->activateWindow();
        // A failing assertion here ends the test before its body runs, since keys sent to an
        // inactive frame would not reach the shortcuts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }
    // Restores defaults so the undo depth, limit or font a test chose does not carry into the next
    // test or into the store.
    void TearDown() override { EditorPreferences::Instance().SetOptions(EditorOptions()); }

    // Reads the whole option set, changes one member and writes it back, so the other options stay
    // as they were; for example SetOption(&EditorOptions::undoDepth, Unlimited) keeps maxBytes.
    static void SetOption(auto EditorOptions::*member, auto value)
    {
        EditorOptions options = EditorPreferences::Instance().Options();
        options.*member = value;
        EditorPreferences::Instance().SetOptions(options);
    }
    // The cast gives null when the active view is not a script view; Editor() and Document()
    // dereference it, so they need a script window open.
    CMapsmithView *View() const { return dynamic_cast<CMapsmithView *>(frame->GetActiveView()); }
    ScriptEditor *Editor() const { return View()->GetEditor(); }
    CDocument *Document() const { return View()->GetDocument(); }
    // Shortcuts reach only the active window, and a popup that just closed
    // may leave the window waiting to be active again on a loaded machine.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        if (!frame->isActiveWindow()) {
            frame->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
        }
        // Refreshes the actions' enabled states first, because a disabled QAction ignores its
        // shortcut; without it Ctrl+Z could be dropped right after the edit that made Undo
        // possible.
        frame->OnIdleUpdateCmdUI();
        QTest::keyClick(Editor(), key, modifiers);
    }
    // The folder is a QTemporaryDir, removed with its files when the fixture is destroyed.
    QString Path(const QString &name) const { return m_folder.filePath(name); }
    // Returns the full path so the caller can pass it straight to OpenDocumentFile.
    QString Write(const QString &name, const QByteArray &bytes) const
    {
        WriteRaw(Path(name), bytes);
        return Path(name);
    }
    QByteArray Read(const QString &name) const { return ReadRaw(Path(name)); }
    // A fresh text, not modified, as if just opened.
    void Start(const QByteArray &text) const
    {
        Editor()->SetText(text);
        // An empty selection at the end, so a following Type appends to the text.
        Editor()->SetSelection(text.size(), text.size());
        // Cleared so a test can tell its own changes from the loading of the text.
        Document()->SetModifiedFlag(false);
    }

    QTemporaryDir m_folder;
};

// One step of an edit sequence and the text after it with each depth.
enum class Act {
    Type,  // the argument, key by key, at the caret
    Backspace,
    MoveTo,  // the caret to the argument's first occurrence
    Paste,  // the argument, from the clipboard, with Ctrl+V
    ReplaceAll,  // "from>to"
    QuickFix,  // the first fix at the caret (placed with MoveTo)
    Undo,  // Ctrl+Z
    Redo,  // Ctrl+Y
    RedoShift  // Ctrl+Shift+Z
};

// Steps whose act takes nothing leave argument empty.
struct Step {
    Act act;
    QByteArray argument;
    QByteArray oneLevel;  // the text after the step with one level of undo
    QByteArray unlimited;  // the same with unlimited undo
};

// name labels failures; start is the text handed to Start before the first step.
struct Sequence {
    const char *name;
    QByteArray start;
    std::vector<Step> steps;
};

// The misspelt keyword gives the analyzer something to fix; the quick fix is expected to turn this
// text into kFixed.
const QByteArray kMisspelt = "<LAND_GENERATION>\r\ncreate_land {\r\n  land_percentt 20\r\n}\r\n";
const QByteArray kFixed = "<LAND_GENERATION>\r\ncreate_land {\r\n  land_percent 20\r\n}\r\n";

// Consecutive typing and Backspace form one undo step: after "abc", then "de" and a Backspace give
// "abdc", a single Undo returns to "abc" with either depth. The next Undo shows the difference:
// one level undoes that Undo ("abdc"), unlimited goes back to the empty start. A new edit ("x")
// leaves nothing to Redo. Replace All undoes in one step, and with one level Redo never changes
// the text.
const std::vector<Sequence> kSequences{
    {"typing and deleting",
     "",
     {
         {Act::Type, "abc", "abc", "abc"},
         {Act::MoveTo, "c", "abc", "abc"},
         {Act::Type, "de", "abdec", "abdec"},
         {Act::Backspace, "", "abdc", "abdc"},
         {Act::Undo, "", "abc", "abc"},
         {Act::Undo, "", "abdc", ""},
         {Act::Redo, "", "abdc", "abc"},
         {Act::RedoShift, "", "abdc", "abdc"},
         {Act::Redo, "", "abdc", "abdc"},
         {Act::Undo, "", "abc", "abc"},
         {Act::Type, "x", "abxc", "abxc"},
         {Act::Redo, "", "abxc", "abxc"},
         {Act::Undo, "", "abc", "abc"},
         {Act::Undo, "", "abxc", ""},
     }},
    {"paste and Replace All",
     "land\r\nland\r\n",
     {
         {Act::MoveTo, "land", "land\r\nland\r\n", "land\r\nland\r\n"},
         {Act::Paste, "x ", "x land\r\nland\r\n", "x land\r\nland\r\n"},
         {Act::ReplaceAll, "land>sea", "x sea\r\nsea\r\n", "x sea\r\nsea\r\n"},
         {Act::Undo, "", "x land\r\nland\r\n", "x land\r\nland\r\n"},
         {Act::Undo, "", "x sea\r\nsea\r\n", "land\r\nland\r\n"},
         {Act::Redo, "", "x sea\r\nsea\r\n", "x land\r\nland\r\n"},
         {Act::Redo, "", "x sea\r\nsea\r\n", "x sea\r\nsea\r\n"},
     }},
    {"a quick fix",
     kMisspelt,
     {
         {Act::MoveTo, "percentt", kMisspelt, kMisspelt},
         {Act::QuickFix, "", kFixed, kFixed},
         {Act::Undo, "", kMisspelt, kMisspelt},
         {Act::Redo, "", kMisspelt, kFixed},
         {Act::Undo, "", kFixed, kMisspelt},
     }},
};

}  // namespace

TEST_F(EditingPreferencesTest, UndoAndRedoStepThroughEditsWithEitherHistory)
{
    // Every sequence runs once per depth, with the depth set before the sequences start.
    for (const UndoHistory::Depth depth : {UndoHistory::Depth::OneLevel, UndoHistory::Depth::Unlimited}) {
        SetOption(&EditorOptions::undoDepth, depth);
        const bool unlimited = depth == UndoHistory::Depth::Unlimited;
        for (const Sequence &sequence : kSequences) {
            Start(sequence.start);
            // Once any step has changed the text, the document must stay modified even when later
            // steps return to the opened text.
            bool changed = false;
            for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
                const Step &step = sequence.steps[i];
                // Kept to tell whether this step changed the text.
                const QByteArray before = Editor()->Text();
                switch (step.act) {
                case Act::Type:
                    // Types the characters directly rather than through Key(), so no command state
                    // is refreshed; the arguments are ASCII, so Latin-1 gives the same bytes.
                    QTest::keyClicks(Editor(), QString::fromLatin1(step.argument));
                    break;
                case Act::Backspace:
                    Key(Qt::Key_Backspace);
                    break;
                case Act::MoveTo: {
                    // A byte offset in the editor's text; SetSelection with equal ends puts the
                    // caret there with nothing selected, as QuickFix needs.
                    const qsizetype at = Editor()->Bytes().toByteArray().indexOf(step.argument);
                    Editor()->SetSelection(at, at);
                    break;
                }
                case Act::Paste:
                    // The argument goes to the clipboard first, so Ctrl+V pastes exactly it, for
                    // example "x " before "land".
                    QApplication::clipboard()->setText(QString::fromLatin1(step.argument));
                    Key(Qt::Key_V, Qt::ControlModifier);
                    break;
                case Act::ReplaceAll: {
                    // "land>sea" splits into the text to find and its replacement; the replace
                    // runs through TextSearch directly, not through the Replace box.
                    const QList<QByteArray> parts = step.argument.split('>');
                    TextSearch::ReplaceAll(*Editor(), SearchOptions{parts[0]}, parts[1]);
                    break;
                }
                case Act::QuickFix:
                    // The analysis runs on a worker thread, which a loaded machine
                    // may not schedule for seconds; the wait ends as soon as it is done.
                    ASSERT_TRUE(
                        QTest::qWaitFor([&] { return ScriptAssist::Of(Editor())->Analyzer()->IsCurrent(); }, 30000));
                    {
                        // The answer to the popup is arranged before Ctrl+. opens it; listed
                        // collects the offered fixes and Return picks one.
                        QStringList listed;
                        AnswerPopupMenu(listed, Qt::Key_Return);
                        Key(Qt::Key_Period, Qt::ControlModifier);
                        ASSERT_FALSE(listed.isEmpty()) << "the fixes are listed to choose from";
                        break;
                    }
                case Act::Undo:
                    Key(Qt::Key_Z, Qt::ControlModifier);
                    break;
                case Act::Redo:
                    Key(Qt::Key_Y, Qt::ControlModifier);
                    break;
                case Act::RedoShift:
                    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                    break;
                }
                // Each step carries both expectations; only the one for the current depth is
                // checked.
                const QByteArray &expected = unlimited ? step.unlimited : step.oneLevel;
                EXPECT_EQ(Editor()->Bytes(), expected) << sequence.name << ", step " << i << (unlimited ? ", unlimited" : ", one level");
                // Every change sets the flag, undoing back to the opened text too.
                changed = changed || Editor()->Text() != before;
                EXPECT_EQ(Document()->IsModified(), changed) << sequence.name << ", step " << i;
            }
        }
    }
}

// The text a script opens with is where its history starts: Undo and Redo
// right after opening change nothing and leave it unmodified, with either
// history and with a script beyond the classic limit too.
TEST_F(EditingPreferencesTest, OpeningAScriptLeavesNothingToUndoOrRedo)
{
    // Raised so that the second script, 4096 bytes past the classic limit, opens instead of being
    // refused.
    SetOption(&EditorOptions::maxBytes, EditorOptions::kLargestMaxBytes);
    const std::vector<QByteArray> scripts = {"<PLAYER_SETUP>\r\nrandom_placement\r\n",
                                             ScriptOfSize(EditorOptions::kClassicMaxBytes + 4096)};
    // Numbers the files so each of the four opens (two depths by two scripts) uses a new name.
    int number = 0;
    for (const UndoHistory::Depth depth : {UndoHistory::Depth::OneLevel, UndoHistory::Depth::Unlimited}) {
        SetOption(&EditorOptions::undoDepth, depth);
        for (const QByteArray &script : scripts) {
            SCOPED_TRACE(testing::Message() << script.size() << " bytes, "
                                            << (depth == UndoHistory::Depth::Unlimited ? "unlimited" : "one level"));
            // History in another window first, which the new one must not share.
            QTest::keyClicks(Editor(), "typed");
            const QString path = Write(QStringLiteral("opened%1.rms").arg(++number), script);
            ASSERT_NE(app.OpenDocumentFile(path), nullptr);
            // The new document must be the active one, or the keys below would go to the window
            // that was typed into.
            ASSERT_EQ(Document()->GetPathName(), QFileInfo(path).absoluteFilePath());
            // Refreshes the enabled states that the two checks below read.
            frame->OnIdleUpdateCmdUI();
            EXPECT_FALSE(Action(ID_EDIT_UNDO)->isEnabled());
            EXPECT_FALSE(Action(ID_EDIT_REDO)->isEnabled());
            // Besides the disabled menu items, the keys themselves must change nothing.
            Key(Qt::Key_Z, Qt::ControlModifier);
            Key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(Editor()->Bytes(), script);
            EXPECT_FALSE(Document()->IsModified());
            // Closing makes the window typed into active again, so the next iteration types there
            // once more.
            Document()->OnCloseDocument();
        }
    }
}

TEST_F(EditingPreferencesTest, RedoIsOnTheMenuAndEnabledOnlyWhenThereIsSomethingToRedo)
{
    // SetUp left the default depth, one level.
    Start("");
    QTest::keyClicks(Editor(), "ab");
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Action(ID_EDIT_REDO)->isEnabled());
    Key(Qt::Key_Z, Qt::ControlModifier);
    frame->OnIdleUpdateCmdUI();
    // With one level, Undo of the typing becomes the action that Undo can take back.
    EXPECT_FALSE(Action(ID_EDIT_REDO)->isEnabled()) << "one level has nothing to redo";
    EXPECT_TRUE(Action(ID_EDIT_UNDO)->isEnabled()) << "its Undo undoes the Undo";

    SetOption(&EditorOptions::undoDepth, UndoHistory::Depth::Unlimited);
    // A fresh text, so the history holds only the typing that follows.
    Start("");
    QTest::keyClicks(Editor(), "ab");
    Key(Qt::Key_Z, Qt::ControlModifier);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Action(ID_EDIT_REDO)->isEnabled());
    EXPECT_FALSE(Action(ID_EDIT_UNDO)->isEnabled()) << "nothing before the typing";
    // Checked while Redo is enabled.
    EXPECT_EQ(Action(ID_EDIT_REDO)->statusTip(), "Redo the previously undone action");

    // Going back to one level drops what waits for Redo.
    SetOption(&EditorOptions::undoDepth, UndoHistory::Depth::OneLevel);
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Action(ID_EDIT_REDO)->isEnabled());
}

TEST_F(EditingPreferencesTest, TheLargestScriptIsRefusedJustOverTheLimitAndOpensAndSavesAtIt)
{
    // Answers the message boxes and dialogs that the application shows and records them, so no
    // modal box waits for a user.
    ScriptedModalHost host;
    struct Limit {
        qsizetype bytes;
        const char *shown;
    };
    // Each limit with the figure the message is expected to show for it.
    for (const Limit limit : {Limit{EditorOptions::kClassicMaxBytes, "1,048,575"},
                              Limit{EditorOptions::kLargestMaxBytes, "67,108,864"}}) {
        SetOption(&EditorOptions::maxBytes, limit.bytes);
        // One byte over the limit, so the refusal happens at the first byte past it.
        const QString over = Write("over.rms", ScriptOfSize(limit.bytes + 1));
        // The answer is queued before the open, since the message box appears during it.
        host.AnswerMessage(IDOK);
        EXPECT_EQ(app.OpenDocumentFile(over), nullptr);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("The file is too large to open.\nIt has %1 bytes; the largest "
                                                        "script to open is %2 bytes (Edit > Preferences).")
                                             .arg(QLocale().toString(qlonglong(limit.bytes + 1)), limit.shown));
        // Cleared so the open at the limit can show that it raised no message.
        host.messages.clear();

        // At the limit: opened, and saved back byte for byte.
        QByteArray full = ScriptOfSize(limit.bytes);
        // A byte above 0x7F and a lone CR near the end, so the comparison after saving shows that
        // neither was converted on the way in or out.
        full[7] = '\x93';
        full[limit.bytes - 9] = '\r';
        const QString path = Write("full.rms", full);
        CDocument *document = app.OpenDocumentFile(path);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(host.messages.empty());
        // Saved under another name, so the comparison reads what the save wrote.
        ASSERT_TRUE(document->OnSaveDocument(Path("saved.rms")));
        EXPECT_EQ(Read("saved.rms"), full);
        document->OnCloseDocument();
    }
}

TEST_F(EditingPreferencesTest, TypingAndPastingStopAtARaisedLimit)
{
    // 2 << 20 is 2,097,152 bytes, above the classic limit.
    const qsizetype limit = qsizetype(2) << 20;
    SetOption(&EditorOptions::maxBytes, limit);
    EXPECT_EQ(Editor()->MaxBytes(), limit) << "an open window follows at once";
    // One byte short of the limit.
    Start(ScriptOfSize(limit - 1));
    QTest::keyClicks(Editor(), "ab");
    EXPECT_EQ(Editor()->Length(), limit) << "the first key fits, the second does not";
    EXPECT_EQ(Editor()->Bytes().last(1), "a");
    // Two bytes selected: pasting "xyz" over them would leave limit + 1 bytes, pasting "xy" leaves
    // exactly the limit.
    Editor()->SetSelection(0, 2);
    QApplication::clipboard()->setText("xyz");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->Length(), limit) << "a paste that would pass the limit is refused whole";
    EXPECT_EQ(Editor()->Bytes().first(2), ScriptOfSize(2));
    QApplication::clipboard()->setText("xy");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editor()->Bytes().first(2), "xy") << "one that keeps to it goes in";
}

TEST_F(EditingPreferencesTest, EnterTypesCrLfOrTheScriptsOwnLineEnd)
{
    struct Case {
        const char *name;
        QByteArray text;  // empty: a new script
        QByteArray scriptOwn;  // what Enter types with "As the script's own"
    };
    // The script's own line end is taken from its first line end: "a\rb\r\n" gives a lone CR and
    // "a\r\nb\n" gives CR LF; a script without one gets CR LF.
    const Case cases[] = {
        {"LF", "a\nb", "\n"},
        {"lone CR", "a\rb\r\n", "\r"},
        {"CR LF", "a\r\nb\n", "\r\n"},
        {"no line end yet", "abc", "\r\n"},
        {"a new script", "", "\r\n"},
    };
    // Every case runs once per mode, with the mode set first.
    for (const EnterLineEnd mode : {EnterLineEnd::CrLf, EnterLineEnd::ScriptOwn}) {
        SetOption(&EditorOptions::enterLineEnd, mode);
        for (const Case &c : cases) {
            // An empty text means a script made with File New; the comma operator sends the
            // command, then takes the now active document.
            CDocument *document = c.text.isEmpty() ? (frame->OnCommand(ID_FILE_NEW), Document())
                                                   : app.OpenDocumentFile(Write("script.rms", c.text));
            ASSERT_NE(document, nullptr) << c.name;
            // Caret at the end, so Enter follows the last character.
            Editor()->SetSelection(Editor()->Length(), Editor()->Length());
            Key(Qt::Key_Return);
            QTest::keyClicks(Editor(), "x");
            ASSERT_TRUE(document->OnSaveDocument(Path("saved.rms"))) << c.name;
            // For example "LF" under the script's own end saves "a\nb\nx"; under CrLf every case
            // gets "\r\n".
            const QByteArray enter = mode == EnterLineEnd::CrLf ? QByteArray("\r\n") : c.scriptOwn;
            EXPECT_EQ(Read("saved.rms"), c.text + enter + "x") << c.name;
            // Closed so the next case opens its own script.rms in a new window.
            document->OnCloseDocument();
        }
    }
}

TEST_F(EditingPreferencesTest, ThePreferencesDialogAppliesToOpenWindowsAndSurvivesARestart)
{
    // A second window, so the check after the dialog covers more than the active one.
    frame->OnCommand(ID_WINDOW_NEW);
    ScriptedModalHost host;
    QStringList families;
    // The handler first checks the dialog shows the defaults, then changes every control and
    // accepts.
    host.AnswerDialog([&](QDialog &shown) {
        auto &dialog = dynamic_cast<CPreferencesDlg &>(shown);
        EXPECT_TRUE(qobject_cast<QRadioButton *>(dialog.GetDlgItem(IDC_UNDO_ONE_LEVEL))->isChecked());
        auto *largest = qobject_cast<QComboBox *>(dialog.GetDlgItem(IDC_MAX_SCRIPT_BYTES));
        EXPECT_EQ(largest->currentText(), "1,048,575 bytes (classic)");
        auto *fonts = qobject_cast<QComboBox *>(dialog.GetDlgItem(IDC_FONT_FAMILY));
        EXPECT_EQ(fonts->currentText(), "(Default)");
        // From 1, skipping the "(Default)" entry that fonts showed at index 0.
        for (int i = 1; i < fonts->count(); ++i)
            families << fonts->itemText(i);
        EXPECT_TRUE(qobject_cast<QCheckBox *>(dialog.GetDlgItem(IDC_WORD_WRAP))->isChecked());

        qobject_cast<QRadioButton *>(dialog.GetDlgItem(IDC_UNDO_UNLIMITED))->setChecked(true);
        // "4 MiB" stands for 4 << 20 bytes, the maxBytes expected below.
        largest->setCurrentText("4 MiB");
        qobject_cast<QComboBox *>(dialog.GetDlgItem(IDC_ENTER_LINE_END))->setCurrentText("As the script's own");
        fonts->setCurrentIndex(fonts->count() - 1);
        qobject_cast<QComboBox *>(dialog.GetDlgItem(IDC_FONT_SIZE))->setCurrentText("14");
        qobject_cast<QComboBox *>(dialog.GetDlgItem(IDC_TAB_WIDTH))->setCurrentText("4");
        qobject_cast<QCheckBox *>(dialog.GetDlgItem(IDC_WORD_WRAP))->setChecked(false);
        dialog.accept();
        // The dialog's result after accept() becomes the answer of the modal call.
        return dialog.result();
    });
    frame->OnCommand(ID_EDIT_PREFERENCES);
    EXPECT_EQ(host.dialogs, std::vector<QString>{"Preferences"});
    ASSERT_FALSE(families.isEmpty());

    // Defaults with each changed control's value, so the comparison also shows that nothing else
    // was altered.
    EditorOptions chosen;
    chosen.undoDepth = UndoHistory::Depth::Unlimited;
    chosen.maxBytes = qsizetype(4) << 20;
    chosen.enterLineEnd = EnterLineEnd::ScriptOwn;
    chosen.fontFamily = families.last();
    chosen.fontPoints = 14;
    chosen.tabWidth = 4;
    chosen.wordWrap = false;
    EXPECT_EQ(EditorPreferences::Instance().Options(), chosen);

    // Both windows follow at once.
    for (QMdiSubWindow *window : frame->MDIClient()->subWindowList()) {
        // Each sub-window's view is reached through its MDI child, not through the frame's active
        // view.
        auto *editor = dynamic_cast<CMapsmithView *>(dynamic_cast<CMDIChildWnd *>(window)->GetActiveView())->GetEditor();
        EXPECT_EQ(editor->MaxBytes(), chosen.maxBytes);
        EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETWRAPMODE), Sci::SC_WRAP_NONE);
        EXPECT_EQ(editor->font().family(), chosen.fontFamily);
        EXPECT_EQ(editor->font().pointSize(), 14);
    }
    // The document template's format limit decides what later opens accept.
    EXPECT_EQ(app.GetDocTemplates().front()->GetFormat().maxBytes, chosen.maxBytes) << "and so does opening";

    // A restart reads the same choices back from the store.
    SettingsStore store;
    EXPECT_EQ(store.GetProfileValue(EditorPreferences::kMaxScriptBytesKey).toLongLong(), chosen.maxBytes);
    // Load after writing the defaults must give the defaults, which shows SetOptions stored them.
    EditorPreferences::Instance().SetOptions(EditorOptions());
    EditorPreferences::Instance().Load();
    EXPECT_EQ(EditorPreferences::Instance().Options(), EditorOptions()) << "the defaults were stored in their place";
    EditorPreferences::Instance().SetOptions(chosen);
    EditorPreferences::Instance().Load();
    EXPECT_EQ(EditorPreferences::Instance().Options(), chosen);
}

TEST_F(EditingPreferencesTest, ZoomIsPerWindowByKeysMenuAndWheel)
{
    // The fixture's window; File New then makes second the active one, so Key acts on it.
    ScriptEditor *first = Editor();
    frame->OnCommand(ID_FILE_NEW);
    ScriptEditor *second = Editor();
    ASSERT_NE(first, second);
    // Both Ctrl+Plus and Ctrl+Equal zoom in, taking 0 to 2.
    Key(Qt::Key_Plus, Qt::ControlModifier);
    Key(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(second->Zoom(), 2);
    EXPECT_EQ(first->Zoom(), 0) << "the other window keeps its size";
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(second->Zoom(), 1);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(second->Zoom(), 0);
    frame->OnIdleUpdateCmdUI();
    // Reset is disabled when the zoom is already 0.
    EXPECT_FALSE(Action(ID_VIEW_ZOOM_RESET)->isEnabled()) << "nothing to reset";

    const QPoint middle = second->viewport()->rect().center();
    // An angle delta of three wheel steps with Ctrl held zooms in three levels, from 0 to 3.
    QWheelEvent up(middle, second->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 3 * QWheelEvent::DefaultDeltasPerStep),
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(second->viewport(), &up);
    EXPECT_EQ(second->Zoom(), 3);
    // Far more steps than the range, so the zoom must stop at kLargestZoom.
    for (int i = 0; i < 40; ++i)
        frame->OnCommand(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(second->Zoom(), ScriptEditor::kLargestZoom);
    frame->OnIdleUpdateCmdUI();
    EXPECT_FALSE(Action(ID_VIEW_ZOOM_IN)->isEnabled());
    EXPECT_TRUE(Action(ID_VIEW_ZOOM_OUT)->isEnabled());
    // No profile value named Zoom may exist after zooming.
    EXPECT_EQ(SettingsStore().GetProfileValue(QStringLiteral("Zoom")), QVariant()) << "zoom is not stored";
}

TEST_F(EditingPreferencesTest, TheCaretPaneShowsLineAndByteColumnUntilTurnedOff)
{
    // The index the caret pane has among the status bar's panes.
    const int pane = StatusBar().CommandToIndex(ID_INDICATOR_CARET);
    ASSERT_EQ(pane, 4) << "after the lock indicators";
    EXPECT_TRUE(StatusBar().IsPaneVisible(pane));
    // The pane follows as the window repaints its caret.
    const auto shows = [&](const QString &text) {
        return QTest::qWaitFor([&] { return StatusBar().GetPaneText(pane) == text; }, 2000);
    };
    Start("");
    EXPECT_TRUE(shows("Ln 1, Col 1"));
    Start("one\r\n\t\xE9x\nlast");
    const struct {
        qsizetype at;
        const char *shown;
    } places[] = {{0, "Ln 1, Col 1"}, {3, "Ln 1, Col 4"}, {5, "Ln 2, Col 1"}, {8, "Ln 2, Col 4"}, {13, "Ln 3, Col 5"}};
    for (const auto &place : places) {
        Editor()->SetSelection(place.at, place.at);
        EXPECT_TRUE(shows(place.shown)) << place.at << ": " << StatusBar().GetPaneText(pane).toStdString();
    }

    // Turning the pane off is stored as 0.
    frame->OnCommand(ID_VIEW_CARET_POSITION);
    EXPECT_FALSE(StatusBar().IsPaneVisible(pane));
    EXPECT_EQ(SettingsStore().GetProfileValue(EditorPreferences::kCaretPositionKey).toInt(), 0);
    // The View menu is opened before its check mark is read.
    OpenPopup("&View");
    EXPECT_FALSE(Action(ID_VIEW_CARET_POSITION)->isChecked());
    frame->OnCommand(ID_VIEW_CARET_POSITION);
    EXPECT_TRUE(StatusBar().IsPaneVisible(pane));

    // With no script window left, the pane must end up empty.
    CloseAllScriptWindows();
    EXPECT_TRUE(shows("")) << "no script, no caret";
}

TEST_F(EditingPreferencesTest, TabbedWindowsShowTabsThatCloseAndDisableArranging)
{
    // Two new scripts besides the fixture's window make three windows, hence three tabs.
    frame->OnCommand(ID_FILE_NEW);
    frame->OnCommand(ID_FILE_NEW);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Action(ID_WINDOW_CASCADE)->isEnabled());

    frame->OnCommand(ID_VIEW_TABBED_WINDOWS);
    EXPECT_EQ(frame->MDIClient()->viewMode(), QMdiArea::TabbedView);
    // Tabbed mode is stored as 1.
    EXPECT_EQ(SettingsStore().GetProfileValue(EditorPreferences::kTabbedWindowsKey).toInt(), 1);
    auto *tabs = frame->MDIClient()->findChild<QTabBar *>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 3);
    EXPECT_TRUE(tabs->tabsClosable());
    EXPECT_EQ(tabs->tabText(0), "RMS1");
    frame->OnIdleUpdateCmdUI();
    // Cascade, Tile and Arrange are disabled while in tab mode; New Window is not.
    for (const int id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE})
        EXPECT_FALSE(Action(id)->isEnabled()) << id;
    EXPECT_TRUE(Action(ID_WINDOW_NEW)->isEnabled());

    // A middle click closes the tab's window; a modified script asks first.
    QTest::mouseClick(tabs, Qt::MiddleButton, Qt::NoModifier, tabs->tabRect(0).center());
    // Lets pending events run before the windows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->MDIClient()->subWindowList().size(), 2);
    EXPECT_EQ(tabs->tabText(0), "RMS2");
    // Typing into the active script makes it modified, so closing its tab asks.
    QTest::keyClicks(Editor(), "x");
    ScriptedModalHost host;
    host.AnswerMessage(IDCANCEL);
    // The tab of the active, modified window.
    const int active = tabs->currentIndex();
    QTest::mouseClick(tabs, Qt::MiddleButton, Qt::NoModifier, tabs->tabRect(active).center());
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(frame->MDIClient()->subWindowList().size(), 2) << "Cancel keeps it open";

    // Turning the mode off brings back sub-windows and arranging.
    frame->OnCommand(ID_VIEW_TABBED_WINDOWS);
    EXPECT_EQ(frame->MDIClient()->viewMode(), QMdiArea::SubWindowView);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Action(ID_WINDOW_CASCADE)->isEnabled());
}
