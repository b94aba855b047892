/*
 * Tests `MimeAppsList` against a `mimeapps.list` written into a temporary folder: reading
 * `Defaults`, adding with `AddDefault` and removing with `RemoveDefault`. `Write` and `Read`
 * handle raw bytes, so every expectation compares the exact file text, including comments, groups
 * untouched by the change and line ends.
 */
#include "shell/MimeAppsList.h"
#include "tests/app/QtPrinting.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MimeApps : public ::testing::Test {
protected:
    QString Path() const { return m_dir.filePath("mimeapps.list"); }
    void Write(const QByteArray &text)
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(MimeApps, ReadsDefaultsOnlyFromTheirGroupAsAKeyFileDoes)
{
    // Only lines in `[Default Applications]` count, and comment lines are skipped. The group
    // appears twice, and the later `text/x-rms` entry ("later.desktop") is the one expected,
    // replacing the spaced list earlier in the file.
    Write("[Added Associations]\n"
          "text/x-rms=added.desktop;\n"
          "[Default Applications]\n"
          "# text/x-rms=commented.desktop;\n"
          "text/x-rms-other=other.desktop;\n"
          "text/x-rms = first.desktop;;second.desktop ;\n"
          "[Default Applications]\n"
          "text/x-rms=later.desktop;\n");
    EXPECT_EQ(MimeAppsList(Path()).Defaults("text/x-rms"), QStringList{"later.desktop"});
    EXPECT_EQ(MimeAppsList(Path()).Defaults("text/x-rms-other"), QStringList{"other.desktop"});
    EXPECT_TRUE(MimeAppsList(Path()).Defaults("text/plain").isEmpty());
    // A file that does not exist reads as no defaults rather than as an error.
    EXPECT_TRUE(MimeAppsList(m_dir.filePath("missing.list")).Defaults("text/x-rms").isEmpty());
}

TEST_F(MimeApps, AddingNeverReplacesAnotherDefault)
{
    const QByteArray text = "[Default Applications]\ntext/x-rms=other.desktop;\n";
    Write(text);
    // Another program already holds the default, so `AddDefault` refuses (returns false) and
    // leaves the file unchanged byte for byte.
    EXPECT_FALSE(MimeAppsList(Path()).AddDefault("text/x-rms", "mapsmith.desktop"));
    EXPECT_EQ(Read(), text);
}

TEST_F(MimeApps, AddingFillsAnEmptyEntryAndKeepsEveryOtherLine)
{
    Write("# my associations\n"
          "[Default Applications]\n"
          "text/html=browser.desktop;\n"
          "text/x-rms=\n"
          "[Added Associations]\n"
          "text/plain=editor.desktop;");
    // The empty value "text/x-rms=" is filled in place. The leading comment, the other group and
    // the final line without a newline stay exactly as they were.
    EXPECT_TRUE(MimeAppsList(Path()).AddDefault("text/x-rms", "mapsmith.desktop"));
    EXPECT_EQ(Read(), "# my associations\n"
                      "[Default Applications]\n"
                      "text/html=browser.desktop;\n"
                      "text/x-rms=mapsmith.desktop;\n"
                      "[Added Associations]\n"
                      "text/plain=editor.desktop;");
}

TEST_F(MimeApps, AddingToAFileWithoutTheGroupAppendsIt)
{
    Write("[Added Associations]\ntext/plain=editor.desktop;");
    // With no `[Default Applications]` group, the last line first gets its missing newline. A
    // blank line and then the new group with its entry are appended after it.
    EXPECT_TRUE(MimeAppsList(Path()).AddDefault("text/x-rms", "mapsmith.desktop"));
    EXPECT_EQ(Read(), "[Added Associations]\ntext/plain=editor.desktop;\n"
                      "\n"
                      "[Default Applications]\ntext/x-rms=mapsmith.desktop;\n");
}

TEST_F(MimeApps, RemovingTakesOutOnlyTheGivenProgram)
{
    Write("[Default Applications]\n"
          "text/x-rms=mapsmith.desktop;other.desktop;\n"
          "text/plain=mapsmith.desktop;\n");
    MimeAppsList list(Path());
    // Only mapsmith.desktop is removed from the list, leaving "other.desktop;". The `text/plain`
    // entry in the same group is untouched.
    EXPECT_TRUE(list.RemoveDefault("text/x-rms", "mapsmith.desktop"));
    EXPECT_EQ(Read(), "[Default Applications]\n"
                      "text/x-rms=other.desktop;\n"
                      "text/plain=mapsmith.desktop;\n");
    // A second removal finds nothing to remove and reports false.
    EXPECT_FALSE(list.RemoveDefault("text/x-rms", "mapsmith.desktop"));
    // When the removed program was the only one listed, the whole entry line goes, rather than
    // being left as an empty value.
    EXPECT_TRUE(list.RemoveDefault("text/plain", "mapsmith.desktop"));
    EXPECT_EQ(Read(), "[Default Applications]\n"
                      "text/x-rms=other.desktop;\n");
}

// Lines added or rewritten end as the file's lines do, LF or CR LF: each case
// runs on both forms of the same file.
TEST_F(MimeApps, AddedAndRewrittenLinesKeepTheFilesLineEnds)
{
    struct Case {
        const char *name;
        QByteArray before;
        // When `add` is false, the case removes mapsmith.desktop instead of adding it.
        bool add;  // else remove mapsmith.desktop
        QByteArray after;
    };
    const Case cases[] = {
        {"fills an empty entry", "[Default Applications]\ntext/x-rms=\ntext/html=b.desktop;\n", true,
         "[Default Applications]\ntext/x-rms=mapsmith.desktop;\ntext/html=b.desktop;\n"},
        {"adds to the group", "[Default Applications]\ntext/html=b.desktop;\n", true,
         "[Default Applications]\ntext/x-rms=mapsmith.desktop;\ntext/html=b.desktop;\n"},
        {"appends the group", "[Added Associations]\ntext/plain=e.desktop;\n", true,
         "[Added Associations]\ntext/plain=e.desktop;\n\n[Default Applications]\ntext/x-rms=mapsmith.desktop;\n"},
        {"appends the group after a last line without end", "[Added Associations]\ntext/plain=e.desktop;", true,
         "[Added Associations]\ntext/plain=e.desktop;\n\n[Default Applications]\ntext/x-rms=mapsmith.desktop;\n"},
        {"rewrites an entry", "[Default Applications]\ntext/x-rms=mapsmith.desktop;o.desktop;\ntext/html=b.desktop;\n",
         false, "[Default Applications]\ntext/x-rms=o.desktop;\ntext/html=b.desktop;\n"},
    };
    for (const Case &c : cases) {
        for (const QByteArray &end : {QByteArray("\n"), QByteArray("\r\n")}) {
            SCOPED_TRACE(std::string(c.name) + (end.size() == 2 ? " (CR LF)" : " (LF)"));
            // The same end is swapped into both the input and the expected output. For example, in
            // the CR LF run of "appends the group", the blank separator line is written as "\r\n".
            Write(QByteArray(c.before).replace("\n", end));
            MimeAppsList list(Path());
            EXPECT_TRUE(c.add ? list.AddDefault("text/x-rms", "mapsmith.desktop")
                              : list.RemoveDefault("text/x-rms", "mapsmith.desktop"));
            EXPECT_EQ(Read(), QByteArray(c.after).replace("\n", end));
        }
    }
}

TEST_F(MimeApps, ALinkedListStaysALink)
{
    // The real file sits under another name and `mimeapps.list` is a symlink to it.
    const QString target = m_dir.filePath("dotfiles-mimeapps.list");
    QFile::remove(Path());
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Default Applications]\n");
    }
    ASSERT_TRUE(QFile::link(target, Path()));

    EXPECT_TRUE(MimeAppsList(Path()).AddDefault("text/x-rms", "mapsmith.desktop"));
    // The update must write through the link to its target, not replace the link with a plain
    // file.
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(Read(), "[Default Applications]\ntext/x-rms=mapsmith.desktop;\n");
}

}  // namespace
