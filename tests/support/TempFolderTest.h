#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test with a private temporary folder for its files. Paths are canonical,
// as the program keeps them (the folder may sit behind a symbolic link such
// as /tmp).
class TempFolderTest : public ::testing::Test {
protected:
    // A file in the folder (and the folders on its way), by its canonical path.
    QString MakeFile(const QString &name, const QByteArray &bytes = "; a script\r\n")
    {
        const QString path = QDir(m_dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
        return QFileInfo(path).canonicalFilePath();
    }
    QString Folder() const { return QFileInfo(m_dir.path()).canonicalFilePath(); }

    QTemporaryDir m_dir;
};
