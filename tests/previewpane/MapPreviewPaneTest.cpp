// The Map Preview pane with a real script window, offscreen: it follows the
// text on a worker thread, drops stale runs, tells the pointed tile, moves
// the caret to the command behind a clicked object, lists problems, exports.
#include "shell/MapPreviewPane.h"
#include "previewpane/MapPreviewSettingsBar.h"
#include "previewpane/MapPreviewWidget.h"
#include "previewpane/PreviewRunner.h"
#include "shell/ScriptEditor.h"

#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

constexpr char kScript[] =
    "<PLAYER_SETUP>\r\nrandom_placement\r\n"
    "<LAND_GENERATION>\r\nbase_terrain WATER\r\n"
    "create_player_lands { terrain_type GRASS land_percent 50 base_size 9 }\r\n"
    "<OBJECTS_GENERATION>\r\n"
    "create_object TOWN_CENTER { set_place_for_every_player max_distance_to_players 0 }\r\n"
    "create_object GOLD { set_place_for_every_player number_of_objects 5 set_tight_grouping "
    "min_distance_to_players 10 max_distance_to_players 12 }\r\n"
    "create_object STONE { terrain_to_place_on MUD }\r\n";

// The editor and pane stand alone, without a main frame; size and players are set before attaching
// so the first run already uses them, and SetUp returns only once that preview has shown.
class MapPreviewPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.SetText(kScript);
        pane.resize(500, 800);
        pane.SettingsBar()->SetSize(120);
        pane.SettingsBar()->SetPlayers(2);
        pane.show();
        pane.Attach(&editor);
        ASSERT_TRUE(WaitForPreview());
    }

    // Each call makes a fresh spy, so only a PreviewShown emitted after the call counts; one
    // emitted before it would be missed and the wait would time out.
    bool WaitForPreview()
    {
        QSignalSpy shown(&pane, &MapPreviewPane::PreviewShown);
        return shown.wait(10000);
    }

    // SCI_GETCURRENTPOS returns a byte offset, which is why it can be compared with indexOf on the
    // script bytes.
    qsizetype Caret() { return static_cast<qsizetype>(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)); }

    // A point of the map widget over the tile.
    std::optional<QPoint> PointOver(QPoint tile) const
    {
        const MapPreviewWidget *map = pane.Map();
        for (int y = 0; y < map->height(); ++y)
            for (int x = 0; x < map->width(); ++x)
                if (map->TileAt({x, y}) == tile)
                    return QPoint(x, y);
        return std::nullopt;
    }

    ScriptEditor editor;
    MapPreviewPane pane;
};

TEST_F(MapPreviewPaneTest, ShowsTheMapOfTheScriptForTheSettings)
{
    const preview::PreviewResult *r = pane.Result();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->side, 120);
    EXPECT_EQ(r->lands.size(), 2u);
    // Changing the player count alone starts a new run, and six players give six lands.
    pane.SettingsBar()->SetPlayers(6);
    ASSERT_TRUE(WaitForPreview());
    EXPECT_EQ(pane.Result()->lands.size(), 6u);
}

TEST_F(MapPreviewPaneTest, TypingRedrawsAfterAPause)
{
    editor.SetSelection(0, 0);
    editor.setFocus();
    // The override is typed in front of the first line; the preview waits for a pause in typing,
    // so right after the keys the side is still 120.
    QTest::keyClicks(&editor, "<PLAYER_SETUP> override_map_size 144 ");
    EXPECT_EQ(pane.Result()->side, 120);  // nothing while typing
    ASSERT_TRUE(WaitForPreview());
    EXPECT_EQ(pane.Result()->side, 144);
}

TEST_F(MapPreviewPaneTest, PointingAndClickingLeadToTheCommand)
{
    const preview::PreviewResult &r = *pane.Result();
    const preview::PlayerStart start = r.players.front();
    // DescribeTile starts with "x, y: terrain, height h" and names the objects on the tile with
    // their player.
    const QString text = pane.Map()->DescribeTile({start.pos.x, start.pos.y});
    EXPECT_TRUE(text.startsWith(QStringLiteral("%1, %2: GRASS, height 0").arg(start.pos.x).arg(start.pos.y))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TOWN_CENTER of player %1").arg(start.player))) << text.toStdString();

    const auto point = PointOver({start.pos.x, start.pos.y});
    ASSERT_TRUE(point);
    // The caret is set to 0 first so that a click that moves nothing cannot pass.
    editor.SetSelection(0, 0);
    QTest::mouseClick(pane.Map(), Qt::LeftButton, {}, *point);
    EXPECT_EQ(Caret(), QByteArray(kScript).indexOf("create_object TOWN_CENTER"));

    // A land tile far from any object leads to the land's command.
    const auto landTile = [&]() -> std::optional<QPoint> {
        for (int t = 0; t < r.side * r.side; ++t) {
            const preview::TilePos p{t % r.side, t / r.side};
            bool clear = r.landOf[static_cast<std::size_t>(t)] >= 0;
            for (const preview::PlacedObject &o : r.objects)
                clear = clear && std::max(std::abs(o.pos.x - p.x), std::abs(o.pos.y - p.y)) > 2;
            if (clear)
                return QPoint(p.x, p.y);
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(landTile);
    const auto landPoint = PointOver(*landTile);
    ASSERT_TRUE(landPoint);
    QTest::mouseClick(pane.Map(), Qt::LeftButton, {}, *landPoint);
    EXPECT_EQ(Caret(), QByteArray(kScript).indexOf("create_player_lands"));
}

TEST_F(MapPreviewPaneTest, ProblemsShowUnderTheMapAndLeadToTheirLine)
{
    QListWidget *problems = pane.Problems();
    ASSERT_GE(problems->count(), 1);
    const QString first = problems->item(0)->text();
    // Rows in the list under the map read "Line N: severity: message".
    EXPECT_EQ(first, "Line 9: warning: Unknown name 'MUD': the game ignores it");
    editor.SetSelection(0, 0);
    // The signal is emitted directly, with the same effect a double click would have.
    emit problems->itemActivated(problems->item(0));
    // A problem with an argument leads to the argument.
    const QByteArray script(kScript);
    // A problem about an argument leads to the argument itself rather than to the start of the
    // command; the search begins at terrain_to_place_on.
    EXPECT_EQ(Caret(), script.indexOf("MUD", script.indexOf("terrain_to_place_on")));
}

TEST_F(MapPreviewPaneTest, ExportsAPictureOrSaysWhyNot)
{
    const QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath("map.png");
    ASSERT_TRUE(pane.ExportPng(path, &error)) << error.toStdString();
    QImage picture(path);
    // The picture is wider than the 500-pixel pane, so the export does not take the size the pane
    // shows.
    EXPECT_GT(picture.width(), 700);
    // A folder named taken.png makes the write fail; the error text must be filled in, and the
    // folder must be left as it was.
    QDir(dir.path()).mkdir("taken.png");
    EXPECT_FALSE(pane.ExportPng(dir.filePath("taken.png"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.png")).isDir());
}

// Two requests come back to back with overrides of 200 and 100 tiles; the override wins over
// settings.side, and only the second run may report.
TEST(PreviewRunnerTest, AStaleRunIsDroppedAndOnlyTheNewestShows)
{
    PreviewRunner runner;
    QSignalSpy finished(&runner, &PreviewRunner::Finished);
    preview::PreviewSettings settings;
    settings.side = 120;
    runner.RequestNow("<PLAYER_SETUP> override_map_size 200 <LAND_GENERATION> base_terrain GRASS", settings);
    runner.RequestNow("<PLAYER_SETUP> override_map_size 100 <LAND_GENERATION> base_terrain DESERT", settings);
    ASSERT_TRUE(finished.wait(10000));
    // Every run has ended and its word has come back: a stale result would
    // have arrived by now.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(runner.IsBusy());
    ASSERT_EQ(finished.count(), 1);
    // The signal's first argument carries a shared pointer to a const result inside a QVariant.
    const auto result = finished.at(0).at(0).value<std::shared_ptr<const preview::PreviewResult>>();
    EXPECT_EQ(result->side, 100);
}

// A run still going when its runner goes (the program exits) stops at once,
// long before its budget: the program waits for its worker threads at exit.
TEST(PreviewRunnerTest, ARunStillGoingWhenTheRunnerGoesStops)
{
    // Two hundred commands of 9000 gold each on an eight-player map with a 480-tile side keep the
    // run going far longer than the test, under a ten-minute budget.
    std::string slow = "<LAND_GENERATION>\nbase_terrain GRASS\n<OBJECTS_GENERATION>\n";
    for (int i = 0; i < 200; ++i)
        slow += "create_object GOLD { number_of_objects 9000 temp_min_distance_group_placement 3 }\n";
    preview::PreviewSettings settings;
    settings.side = 480;
    settings.players = 8;
    settings.budgetMs = 10 * 60 * 1000;
    {
        PreviewRunner runner;
        runner.RequestNow(QByteArray::fromStdString(slow), settings);
        // The test waits until a pool thread is actually working, then 200 ms more, so the runner
        // is destroyed in the middle of a run.
        ASSERT_TRUE(QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() > 0; }, 5000));
        QTest::qWait(200);
        EXPECT_TRUE(runner.IsBusy());
    }
    // The runner goes at the closing brace; the pool must then drain within 30 seconds, far below
    // the budget.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000)) << "the run went on after its runner";
}

}  // namespace
