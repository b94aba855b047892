/*
 * Checks the about box shown by CAboutBox::DoModal, with a ScriptedModalHost answering in place of
 * the user. The first answer inspects the layout, texts, default button and centring, then presses
 * Return. The second presses Escape. The main window and application icon are set globally first
 * and cleared at the end so later tests do not see them.
 */
#include "framework/AfxMainWnd.h"
#include "shell/about/CAboutBox.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "res/ResourceIds.h"
#include "tests/support/ScriptedModalHost.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(AboutBox, ShowsTheIconTheVersionAndADefaultCloseButtonCentredOverTheMainWindow)
{
    QMainWindow mainWindow;
    // A known geometry lets the centring check below compare centres.
    mainWindow.setGeometry(50, 40, 800, 600);
    mainWindow.show();
    AfxSetMainWnd(&mainWindow);
    // A filled pixmap set as the application icon, so a null pixmap on the icon label means the
    // icon was not taken over.
    QPixmap appIcon(32, 32);
    appIcon.fill(Qt::darkGreen);
    QApplication::setWindowIcon(QIcon(appIcon));

    ScriptedModalHost host;
    host.AnswerDialog([&](QDialog &shown) {
        auto &box = static_cast<CAboutBox &>(shown);
        EXPECT_EQ(box.windowTitle(), "About the Mapsmith");
        // Sizes are in dialog units; MapDialogRect converts them with the box's own font, so the
        // checks hold for any font.
        EXPECT_EQ(box.size(), box.MapDialogRect({0, 0, 103, 106}).size());

        const auto &controls = box.Controls();
        // Controls come in template order: icon, version text, Close button.
        EXPECT_EQ(controls.size(), 3u);
        auto *icon = qobject_cast<QLabel *>(controls.at(0));
        EXPECT_TRUE(icon && !icon->pixmap().isNull()) << "the application icon is shown";
        EXPECT_EQ(controls.at(0)->geometry(), box.MapDialogRect({39, 7, 21, 20}));

        auto *version = qobject_cast<QLabel *>(controls.at(1));
        EXPECT_TRUE(version && version->text() == "Mapsmith Version 1.0");
        EXPECT_TRUE(version && (version->alignment() & Qt::AlignHCenter));
        EXPECT_EQ(controls.at(1)->geometry(), box.MapDialogRect({7, 34, 89, 8}));

        auto *close = qobject_cast<QPushButton *>(box.GetDlgItem(IDOK));
        EXPECT_TRUE(close && close->text() == "Close" && close->isDefault());
        EXPECT_EQ(controls.at(2), close);
        EXPECT_EQ(controls.at(2)->geometry(), box.MapDialogRect({27, 85, 50, 14}));

        const QPoint offset = QRect(box.pos(), box.size()).center() - mainWindow.frameGeometry().center();
        // Allows one pixel for rounding when halving odd sizes.
        EXPECT_LE(offset.manhattanLength(), 1);

        // Shows and activates the box so the key presses reach it.
        ShowActive(box);
        EXPECT_EQ(QApplication::focusWidget(), close);
        PressKey(Qt::Key_Return);
        // Returns the result the key press set, which DoModal then gives back.
        return box.result();
    });
    EXPECT_EQ(CAboutBox().DoModal(), IDOK);

    host.AnswerDialog([](QDialog &box) {
        ShowActive(box);
        PressKey(Qt::Key_Escape);
        return box.result();
    });
    // Escape ends the box with IDCANCEL although it has no Cancel button.
    EXPECT_EQ(CAboutBox().DoModal(), IDCANCEL);

    QApplication::setWindowIcon(QIcon());
    AfxSetMainWnd(nullptr);
}
