// Shows the Generate dialog or the About box over a maximized main window,
// to look at them by hand: show_dialog generate|about [--app-icon FILE]
// [--drop ID]. With MAPSMITH_SHOT=file.png set, saves what the dialog draws
// to that file once it is on screen, and ends; with --drop, the list of the
// combo box ID is dropped down first and the shot is of the whole screen, so
// that it shows the list too.

#include "framework/AfxMainWnd.h"
#include "shell/about/CAboutBox.h"
#include "generate/CGenerateScriptDlg.h"
#include "framework/ModalHost.h"
#include "framework/QtModalHost.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Shows the dialog, saves its picture once the window system has drawn it,
// and ends it as cancelled.
class ScreenshotHost : public QtModalHost {
public:
    ScreenshotHost(QString path, int dropId)
        : m_path(std::move(path))
        , m_dropId(dropId)
    {
    }

    bool saved = false;

protected:
    int DoRunDialog(QDialog &dialog) override
    {
        QTimer::singleShot(500, &dialog, [this, &dialog] {
            auto *list = qobject_cast<QComboBox *>(static_cast<CDialog &>(dialog).GetDlgItem(m_dropId));
            if (!list) {
                saved = dialog.grab().save(m_path);
                dialog.reject();
                return;
            }
            list->showPopup();
            QTimer::singleShot(500, &dialog, [this, &dialog, list] {
                saved = dialog.screen()->grabWindow(0).save(m_path);
                list->hidePopup();
                dialog.reject();
            });
        });
        return QtModalHost::DoRunDialog(dialog);
    }

private:
    QString m_path;
    int m_dropId;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.value(1);
    if (which != "generate" && which != "about") {
        std::fprintf(stderr, "usage: show_dialog generate|about [--app-icon FILE] [--drop ID]\n");
        return 2;
    }
    const qsizetype drop = args.indexOf("--drop");
    const int dropId = drop > 0 ? args.value(drop + 1).toInt() : -1;
    if (const qsizetype icon = args.indexOf("--app-icon"); icon > 0)
        QApplication::setWindowIcon(QIcon(args.value(icon + 1)));

    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Mapsmith");
    mainWindow.showMaximized();
    AfxSetMainWnd(&mainWindow);

    const QString shot = qEnvironmentVariable("MAPSMITH_SHOT");
    std::unique_ptr<ScreenshotHost> host;
    if (!shot.isEmpty()) {
        host = std::make_unique<ScreenshotHost>(shot, dropId);
        ModalHost::Install(host.get());
    }

    int result = 0;
    QTimer::singleShot(0, [&] {
        if (which == "generate") {
            CGenerateScriptDlg dialog;
            result = dialog.DoModal();
        } else {
            result = CAboutBox().DoModal();
        }
        app.quit();
    });
    app.exec();
    ModalHost::Install(nullptr);
    std::printf("dialog ended with %d\n", result);
    if (host && !host->saved) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(shot));
        return 1;
    }
    return 0;
}
