// The Map Preview pane's lobby choices survive a restart of the program
// through the real settings store (in the test program's own config folder),
// and stored values the pane cannot show give way to its defaults.
#include "framework/SettingsStore.h"
#include "previewpane/MapPreviewSettingsBar.h"
#include "previewpane/MapPreviewWidget.h"
#include "shell/CMainFrame.h"
#include "shell/CMapsmithApp.h"
#include "shell/MapPreviewPane.h"
#include "shell/MapPreviewPreferences.h"
#include "shell/MapsmithProfile.h"
#include "tests/support/QStringPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

// The gtest printer for failed comparisons; found by argument lookup, so it
// lives beside the type, outside this file's own namespace.
void PrintTo(const MapPreviewChoices &c, std::ostream *os)
{
    *os << "{side " << c.side << ", players " << c.players << ", teams \"" << c.teams.toStdString() << "\", seed "
        << c.seed << ", edition " << rms::EditionName(c.edition) << ", square " << c.square << "}";
}

namespace {

// The store is removed in both SetUp and TearDown, so each test starts empty whatever an earlier
// run left. The app profile is set first, before any SettingsStore is made.
class MapPreviewChoicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxSetAppProfile(MapsmithProfile());
        SettingsStore().Remove();
    }
    void TearDown() override { SettingsStore().Remove(); }

    // Gives nullptr when the main frame is missing or is not a CMainFrame.
    static MapPreviewPane *PaneOf(const CMapsmithApp &app)
    {
        const auto *frame = dynamic_cast<CMainFrame *>(app.GetMainFrame());
        return frame ? frame->GetMapPreview() : nullptr;
    }
    // Searches every descendant of the settings bar of the given widget type for a matching
    // accessible name. Gives nullptr when none matches.
    template <typename Widget>
    static Widget *Control(MapPreviewPane *pane, const QString &accessibleName)
    {
        for (Widget *widget : pane->SettingsBar()->findChildren<Widget *>())
            if (widget->accessibleName() == accessibleName)
                return widget;
        return nullptr;
    }
    // Reads the whole settings file, or an empty array when it cannot be opened.
    static QByteArray StoreText()
    {
        QFile file(SettingsStore().FileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(MapPreviewChoicesTest, ARestartShowsWhatTheUserChoseLastTime)
{
    MapPreviewChoices chosen;
    {
        // The first app lives in this inner scope, so it is destroyed before the restarted one
        // reads the store.
        CMapsmithApp app;
        ASSERT_TRUE(app.InitInstance());
        MapPreviewPane *pane = PaneOf(app);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->SettingsBar()->Choices(), MapPreviewChoices()) << "an empty store gives the defaults";
        pane->show();
        auto *size = Control<QComboBox>(pane, "Map size");
        auto *players = Control<QSpinBox>(pane, "Players");
        auto *teams = Control<QLineEdit>(pane, "Teams");
        auto *seed = Control<QSpinBox>(pane, "Seed");
        auto *edition = Control<QComboBox>(pane, "Edition");
        // The bar's square choice is taken as the first checkbox found under it.
        auto *square = pane->SettingsBar()->findChild<QCheckBox *>();
        ASSERT_TRUE(size && players && teams && seed && edition && square);
        size->setCurrentIndex(size->count() - 1);
        players->setValue(6);
        // Teams are typed and committed with Return, as a user would enter them, instead of being
        // set directly.
        teams->setFocus();
        QTest::keyClicks(teams, "1,1,2,2,3,3");
        QTest::keyClick(teams, Qt::Key_Return);
        seed->setValue(424242);
        edition->setCurrentIndex(0);
        square->click();
        chosen = pane->SettingsBar()->Choices();
        EXPECT_EQ(chosen.teams, "1,1,2,2,3,3");
        EXPECT_NE(chosen.side, MapPreviewChoices().side);
        EXPECT_NE(chosen.edition, MapPreviewChoices().edition);
        // The file is read while the first app is still running, so the values must already be
        // stored as they change, not at exit.
        const QByteArray text = StoreText();
        EXPECT_TRUE(text.contains("[Settings]")) << text.constData();
        EXPECT_TRUE(text.contains("MapPreviewPlayers=6")) << "stored as soon as it changed: " << text.constData();
        EXPECT_TRUE(text.contains("MapPreviewTeams=\"1,1,2,2,3,3\"")) << text.constData();
    }
    CMapsmithApp restarted;
    ASSERT_TRUE(restarted.InitInstance());
    MapPreviewPane *pane = PaneOf(restarted);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->SettingsBar()->Choices(), chosen);
    // The map widget must also use the restored square shape, not only the checkbox.
    EXPECT_EQ(pane->Map()->Shape(), MapShape::Square) << "the restored choice is drawn, not only shown";
    // Settings turns the choices into preview settings, with the teams text parsed into one number
    // per player.
    const preview::PreviewSettings lobby = pane->SettingsBar()->Settings();
    EXPECT_EQ(lobby.players, 6);
    EXPECT_EQ(lobby.teams, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(lobby.seed, 424242u);
    EXPECT_EQ(lobby.side, chosen.side);
}

// A value written by hand or by another version that the pane cannot show
// costs only itself: the pane starts with that choice's default.
TEST_F(MapPreviewChoicesTest, StoredValuesThePaneCannotShowGiveTheirDefaults)
{
    CMapsmithApp app;
    ASSERT_TRUE(app.InitInstance());
    struct Case {
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {MapPreviewPreferences::kSizeKey, "100"},  // no lobby size is 100 tiles
        {MapPreviewPreferences::kSizeKey, "medium"},
        {MapPreviewPreferences::kSizeKey, "-168"},
        {MapPreviewPreferences::kPlayersKey, "0"},
        {MapPreviewPreferences::kPlayersKey, "9"},
        {MapPreviewPreferences::kPlayersKey, "4294967300"},  // 4 once cut to 32 bits
        {MapPreviewPreferences::kPlayersKey, "six"},
        {MapPreviewPreferences::kTeamsKey, "1,,2"},
        {MapPreviewPreferences::kTeamsKey, "5,5"},
        {MapPreviewPreferences::kTeamsKey, "1,1,1,1,1,1,1,1,1"},
        {MapPreviewPreferences::kTeamsKey, "\xc3\xa9"},
        {MapPreviewPreferences::kSeedKey, "-1"},
        {MapPreviewPreferences::kSeedKey, "99999999999"},
        {MapPreviewPreferences::kSeedKey, "1e3"},
        {MapPreviewPreferences::kEditionKey, "Future"},
        {MapPreviewPreferences::kSquareKey, "2"},
        {MapPreviewPreferences::kSquareKey, "yes"},
    };
    for (const Case &c : cases) {
        // Each bad value is written next to one good value for another key. The expected result is
        // the defaults plus that good value.
        SettingsStore().WriteProfileValue(QString::fromLatin1(c.key), QString::fromUtf8(c.value));
        // A good value beside it is still read.
        const bool squareCase = std::string_view(c.key) == MapPreviewPreferences::kSquareKey;
        MapPreviewChoices expected;
        if (squareCase)
            expected.seed = 77;
        else
            expected.square = true;
        SettingsStore().WriteProfileValue(squareCase ? MapPreviewPreferences::kSeedKey : MapPreviewPreferences::kSquareKey,
                                          squareCase ? "77" : "1");
        // A new pane per case reads the store afresh. The store is removed after each case so the
        // next one starts empty.
        const auto pane = std::make_unique<MapPreviewPane>();
        EXPECT_EQ(pane->SettingsBar()->Choices(), expected) << c.key << "=" << c.value;
        SettingsStore().Remove();
    }
}

}  // namespace
