/*
 * Drives the real Qt Open dialog that the modal host shows, as a person would. `Choose` builds an
 * Open request filtered to .rms files with "rms" as the default suffix. It schedules the test's
 * steps and returns the host's answer, a path or `nullopt`. The scheduled steps run inside the
 * dialog's modal loop and act on it through `Listed`, which reads the names the dialog's model
 * shows, and `Type`, which types a name and presses Return.
 */
#include "framework/ModalHost.h"
#include "tests/support/QStringPrinter.h"
#include "tests/app/RunUntil.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The real Open dialog of the Qt modal host, used as a person would: the
// steps run once the dialog is up, then the dialog's answer is returned.
class OpenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three empty files: one that matches `*.rms`, one with no dot at all, and one with
        // another extension.
        for (const char *name : {"desert.rms", "notes", "readme.txt"}) {
            QFile file(m_dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    std::optional<QString> Choose(const std::function<void(QFileDialog &)> &steps)
    {
        FileDialogRequest request;
        request.mode = FileDialogMode::Open;
        request.title = "Open";
        request.proposedPath = Folder() + '/';
        request.filters = {"RMS Files (*.rms)", "All Files (*.*)"};
        request.defaultSuffix = "rms";
        // A zero timer fires only once `ChooseFile` has entered the dialog's modal loop, so the
        // active modal widget is then the dialog. Capturing by reference holds because `Choose`
        // does not return before the dialog closes.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            steps(*dialog);
        });
        return ModalHost::Current().ChooseFile(request);
    }
    // The names the dialog's file list shows in the folder.
    QStringList Listed(QFileDialog &dialog) const
    {
        auto *model = dialog.findChild<QFileSystemModel *>();
        QStringList names;
        if (!model)
            return names;
        const QModelIndex folder = model->index(Folder());
        // `QFileSystemModel` fills its rows asynchronously, so this waits until the folder is
        // fully fetched and not empty before reading it. If nothing ever lists, the rows found are
        // returned as they are.
        RunUntil([&] { return !model->canFetchMore(folder) && model->rowCount(folder) > 0; });
        for (int row = 0; row < model->rowCount(folder); ++row)
            names << model->index(row, 0, folder).data().toString();
        names.sort();
        return names;
    }
    static void Type(QFileDialog &dialog, const QString &name)
    {
        auto *edit = dialog.findChild<QLineEdit *>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The canonical path is used so that it compares equal with the path the dialog returns when
    // the temporary folder lies behind a symlink.
    QString Folder() const { return QFileInfo(m_dir.path()).canonicalFilePath(); }

    QTemporaryDir m_dir;
};

TEST_F(OpenDialog, AllFilesListsFilesWithoutADotAndOneOfThemOpens)
{
    QStringList first;
    QStringList all;
    const std::optional<QString> chosen = Choose([&](QFileDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Open");
        EXPECT_EQ(dialog.selectedNameFilter(), "RMS Files (*.rms)");
        first = Listed(dialog);
        auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->itemText(1), "All Files (*.*)");
        // Down moves the type box from item 0 ("RMS Files") to item 1 ("All Files"), which should
        // then list all three files.
        QTest::keyClick(types, Qt::Key_Down);
        RunUntil([&] { return Listed(dialog).size() == 3; });
        all = Listed(dialog);
        Type(dialog, "notes");
    });
    EXPECT_EQ(first, QStringList{"desert.rms"});
    EXPECT_EQ(all, (QStringList{"desert.rms", "notes", "readme.txt"}));
    EXPECT_EQ(chosen, Folder() + "/notes");
}

TEST_F(OpenDialog, ATypedNameWithoutExtensionFindsTheScript)
{
    // Typing "desert" gets the default suffix, giving desert.rms, which exists.
    EXPECT_EQ(Choose([](QFileDialog &dialog) { Type(dialog, "desert"); }), Folder() + "/desert.rms");
}

TEST_F(OpenDialog, CancelChoosesNothing)
{
    EXPECT_EQ(Choose([](QFileDialog &dialog) { dialog.reject(); }), std::nullopt);
}

}  // namespace
