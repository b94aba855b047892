/*
 * Checks that files dropped on the main window or on a script's view open as documents, that drops
 * of anything else are refused, and that the About command shows its box. `DropTest::Drop` sends a
 * drag-enter and then a drop straight to a widget and reports whether each was accepted.
 * `SetFiles` fills the mime data with local file URLs. Each test starts the program through the
 * `AppTest` fixture, makes its files in the fixture's folder and answers any message or dialog
 * through `host`, which is scripted beforehand.
 */
#include "tests/app/AppFixture.h"
#include "framework/LocalPath.h"
#include "shell/about/CAboutBox.h"
#include "framework/CView.h"
#include "res/ResourceIds.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

class DropTest : public AppTest {
protected:
    // Delivers a drop to the widget as the window system would; returns
    // whether the drag was taken on entering and the drop accepted.
    static std::pair<bool, bool> Drop(QWidget *target, QMimeData &data)
    {
        const QPointF at(10, 10);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A `QEvent` starts out accepted, so both events are first ignored. Without this,
        // `isAccepted()` would report true even when the widget's handler never took the event.
        enter.ignore();
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(target, &drop);
        return {enter.isAccepted(), drop.isAccepted()};
    }
    static void SetFiles(QMimeData &data, const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
    }
};

TEST_F(DropTest, DroppedFilesOpenInTheOrderGivenAnywhereOnTheWindow)
{
    ASSERT_TRUE(Start());
    const QString a = MakeFile("a.rms");
    const QString b = MakeFile("b.txt");
    const QString c = MakeFile("c.rms");

    QMimeData two;
    SetFiles(two, {b, a});
    // The first entry in `PathNames` is the untitled script from startup. Dropping {b, a} opens b
    // and then a, so a is the active document and heads the recent list: {a, b}.
    EXPECT_EQ(Drop(&Frame(), two), std::make_pair(true, true));
    EXPECT_EQ(PathNames(), (QStringList{QString(), b, a}));
    EXPECT_EQ(ActiveDocument()->GetPathName(), a);
    EXPECT_EQ(RecentFiles(), (QStringList{a, b}));

    // Over a script window's view, and again over an open file: activated.
    QMimeData more;
    // c is new, while b is already open. b is activated rather than opened a second time, so only
    // c is added to the documents.
    SetFiles(more, {c, b});
    QWidget *view = Frame().GetActiveView()->GetWidget();
    EXPECT_EQ(Drop(view, more), std::make_pair(true, true));
    EXPECT_EQ(PathNames(), (QStringList{QString(), b, a, c}));
    EXPECT_EQ(ActiveDocument()->GetPathName(), b);
}

TEST_F(DropTest, DropsOfAnythingButLocalFilesAreNotTaken)
{
    ASSERT_TRUE(Start());
    QMimeData text;
    text.setText("player_setup");
    // Plain text and a web URL are both refused at drag-enter, and only the startup script "RMS1"
    // stays open.
    EXPECT_EQ(Drop(&Frame(), text), std::make_pair(false, false));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/map.rms")});
    EXPECT_EQ(Drop(&Frame(), web), std::make_pair(false, false));
    EXPECT_EQ(Titles(), QStringList{"RMS1"});
}

TEST_F(DropTest, AMissingDroppedFileShowsItsMessageAndTheRestStillOpen)
{
    ASSERT_TRUE(Start());
    const QString present = MakeFile("present.rms");
    // The missing file raises exactly one message, answered here with OK, and the file after it is
    // still opened.
    host.AnswerMessage(IDOK);
    QMimeData data;
    SetFiles(data, {Folder() + "/gone.rms", present});
    Drop(&Frame(), data);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(PathNames(), (QStringList{QString(), present}));
}

// A file manager sends a name's bytes percent-encoded, UTF-8 or not.
TEST_F(DropTest, ADroppedFileWhoseNameIsNotUtf8OpensThatFile)
{
    ASSERT_TRUE(Start());
    // The byte 0xE9 on its own is not valid UTF-8, so the name can only be handled as raw bytes.
    const QByteArray path = LocalPath::ToBytes(Folder()) + "/caf\xe9.rms";
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    QMimeData data;
    // The URI list is set as raw data, with every byte except '/' percent-encoded (so 0xE9 becomes
    // %E9). The program must then decode it back to the same bytes.
    data.setData("text/uri-list", "file://" + path.toPercentEncoding("/") + "\r\n");
    EXPECT_EQ(Drop(&Frame(), data), std::make_pair(true, true));
    ASSERT_EQ(Documents().size(), 2u);
    EXPECT_EQ(LocalPath::ToBytes(Documents().back()->GetPathName()), path);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(AppTest, AboutRunsTheAboutBoxWithTheApplicationIconOverAnEnabledMainWindow)
{
    ASSERT_TRUE(Start());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    bool mainWindowEnabled = false;
    // While the box is up, the callback checks that it is a `CAboutBox` whose first control is a
    // label with a pixmap. It also records whether the frame was enabled at that moment.
    host.AnswerDialog([&](QDialog &shown) {
        auto *box = dynamic_cast<CAboutBox *>(&shown);
        EXPECT_NE(box, nullptr);
        if (box) {
            auto *icon = qobject_cast<QLabel *>(box->Controls().at(0));
            EXPECT_TRUE(icon && !icon->pixmap().isNull());
        }
        mainWindowEnabled = Frame().isEnabled();
        return IDOK;
    });
    EXPECT_TRUE(Frame().OnCommand(ID_APP_ABOUT));
    EXPECT_EQ(host.dialogs, std::vector<QString>{"About the Mapsmith"});
    EXPECT_TRUE(mainWindowEnabled);
    EXPECT_TRUE(Frame().isEnabled());

    // Also with no script window open.
    app.CloseAllDocuments();
    // A second answer is scripted because the first one was used by the earlier About.
    host.AnswerDialog([](QDialog &) { return IDOK; });
    EXPECT_TRUE(Frame().OnCommand(ID_APP_ABOUT));
}

}  // namespace
