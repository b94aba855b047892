#include "framework/ModalHost.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void Type(QFileDialog &dialog, const QString &name)
{
    auto *edit = dialog.findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The real Save As dialog of the Qt modal host: a name in a folder that does
// not exist is refused with a message and the dialog stays, as Open refuses a
// missing file; a name in an existing folder is taken.
TEST(SaveAsDialog, RefusesANameInAMissingFolder)
{
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir(folder).mkdir("maps"));
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.title = "Save As";
    request.proposedPath = folder + "/Untitled.rms";
    request.filters = {"RMS Files (*.rms)", "All Files (*.*)"};
    request.defaultSuffix = "rms";

    QString warning;
    bool stayedOpen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog";
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->accept();
            }
        });
        Type(*dialog, "missing/map.rms");
        stayedOpen = dialog->isVisible();
        Type(*dialog, "maps/map.rms");
    });
    const std::optional<QString> chosen = ModalHost::Current().ChooseFile(request);

    EXPECT_EQ(warning, folder + "/missing\nFolder not found.\nPlease verify the correct folder name was given.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(chosen, folder + "/maps/map.rms");
    EXPECT_FALSE(QFileInfo::exists(folder + "/missing"));
}

}  // namespace
