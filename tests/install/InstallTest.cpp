/*
 * Installs the build once into a temporary prefix with cmake --install and checks the result: the
 * exact list of files, that each installed program starts and answers, that the icons hold real
 * drawings, that the desktop entry and metainfo pass their validators, that the man pages render
 * cleanly and that bash completion offers the right words. Installation runs the install in
 * SetUpTestSuite and keeps the prefix and the tool's result in statics shared by all tests; each
 * test's SetUp fails it if the install failed. Tests that need system tools skip when those are
 * missing. kPrograms comes from a list fixed at build time, so the expected files follow what was
 * built.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/install/ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The build passes the installed programs as one comma-separated list.
const QStringList kPrograms = QString(MAPSMITH_INSTALLED_PROGRAMS).split(',');
// Each size has its own "NxN" folder holding an application icon and a file-type icon.
constexpr int kHicolorSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The system's completion library; the installed completion files are sourced after it.
constexpr char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

// All programs but one count as command-line ones, and only those are expected to install a bash
// completion file.
bool IsCommandLineProgram(const QString &program)
{
    return program != "mapsmith";
}

// One `cmake --install` of the build into a temporary prefix, shared by the
// tests of a run.
class Installation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        // The result is kept rather than asserted, so that each test's SetUp reports a failed
        // install.
        s_install = RunTool(MAPSMITH_CMAKE, {"--install", MAPSMITH_BUILD_DIR, "--prefix", s_prefix->path()});
    }
    // Deleting the QTemporaryDir removes the prefix and everything installed in it.
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_install.exitCode, 0) << s_install.out.toStdString() << s_install.err.toStdString();
    }

    static QString Path(const QString &relative) { return s_prefix->path() + '/' + relative; }

    // Every file, hidden ones included, in all subfolders, relative to the prefix and sorted, so
    // that the comparison with the sorted expected list ignores order.
    static QStringList InstalledFiles()
    {
        QStringList files;
        QDirIterator it(s_prefix->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(s_prefix->path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    static std::unique_ptr<QTemporaryDir> s_prefix;
    static ToolResult s_install;
};

std::unique_ptr<QTemporaryDir> Installation::s_prefix;
ToolResult Installation::s_install;

TEST_F(Installation, PutsEachFileWhereExpectedAndNothingElse)
{
    QStringList expected{
        "share/applications/mapsmith.desktop",
        "share/mime/packages/mapsmith.xml",
        QString("share/metainfo/%1.metainfo.xml").arg(MAPSMITH_APP_ID),
        "share/icons/hicolor/scalable/apps/mapsmith.svg",
        "share/icons/hicolor/scalable/mimetypes/text-x-rms.svg",
        "share/doc/mapsmith/copyright",
        "share/doc/mapsmith/changelog.gz",
        "share/org.kde.syntax-highlighting/syntax/rms.xml",
        "share/gtksourceview-3.0/language-specs/rms.lang",
        "share/gtksourceview-4/language-specs/rms.lang",
        "share/gtksourceview-5/language-specs/rms.lang",
        "share/vim/vimfiles/syntax/rms.vim",
        "share/vim/vimfiles/ftdetect/rms.vim",
    };
    // Two PNG icons per size, sixteen in all.
    for (const int size : kHicolorSizes) {
        expected << QString("share/icons/hicolor/%1x%1/apps/mapsmith.png").arg(size)
                 << QString("share/icons/hicolor/%1x%1/mimetypes/text-x-rms.png").arg(size);
    }
    // Each program gives a binary and a compressed man page, and each command-line program also
    // gives a completion file.
    for (const QString &program : kPrograms) {
        expected << "bin/" + program << QString("share/man/man1/%1.1.gz").arg(program);
        if (IsCommandLineProgram(program))
            expected << "share/bash-completion/completions/" + program;
    }
    expected.sort();
    // The lists must be equal, so an extra installed file fails the test as surely as a missing
    // one.
    EXPECT_EQ(InstalledFiles(), expected);
}

// Each program starts from the prefix with its libraries found; those whose
// switch for printing and ending is known print it and end well.
TEST_F(Installation, TheProgramsRunFromThePrefix)
{
    // Programs without an entry here are started with --help and only checked for loading their
    // libraries and not giving -1.
    const QMap<QString, QString> infoSwitch{{"mapsmith", "--version"},
                                            {"mapsmith-generate", "--help"},
                                            {"mapsmith-check", "--help"},
                                            {"mapsmith-lsp", "--version"}};
    // These two must always be among the built programs, whatever else the build leaves out.
    ASSERT_TRUE(kPrograms.contains("mapsmith"));
    ASSERT_TRUE(kPrograms.contains("mapsmith-generate"));
    for (const QString &program : kPrograms) {
        SCOPED_TRACE(program.toStdString());
        ASSERT_TRUE(QFileInfo(Path("bin/" + program)).isExecutable());
        const ToolResult run = RunTool(Path("bin/" + program), {infoSwitch.value(program, "--help")});
        EXPECT_FALSE(run.err.contains("error while loading shared libraries")) << run.err.toStdString();
        EXPECT_NE(run.exitCode, -1) << run.err.toStdString();
        if (infoSwitch.contains(program)) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(run.out.contains("mapsmith", Qt::CaseInsensitive)) << run.out.toStdString();
        }
    }
}

TEST_F(Installation, TheIconsAreDrawnAtEachSize)
{
    for (const int size : kHicolorSizes) {
        for (const char *icon : {"apps/mapsmith.png", "mimetypes/text-x-rms.png"}) {
            const QString path = Path(QString("share/icons/hicolor/%1x%1/%2").arg(size).arg(icon));
            const QImage image(path);
            // Each PNG must be exactly size by size pixels; the assertion stops at the first wrong
            // file.
            ASSERT_EQ(image.size(), QSize(size, size)) << path.toStdString();
            // A drawing in the icon's colours, not a blank or flat square.
            QSet<QRgb> colours;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x)
                    colours.insert(image.pixel(x, y));
            }
            // At least five distinct pixel values rule out a blank or single-colour square.
            EXPECT_GE(colours.size(), 5) << path.toStdString();
            // A fully transparent pixel must occur, so the background is not filled.
            EXPECT_TRUE(colours.contains(qRgba(0, 0, 0, 0))) << "no transparent background: " << path.toStdString();
        }
    }
}

// The entry starts the installed program by name, as a system-wide entry
// should, and the validators of the desktop report no error.
TEST_F(Installation, TheDesktopEntryAndTheMetainfoValidate)
{
    QFile entry(Path("share/applications/mapsmith.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The newlines around each key make these whole-line matches, so a prefix or a commented copy
    // does not count.
    EXPECT_TRUE(text.contains("\nTryExec=mapsmith\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nExec=\"mapsmith\" %f\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nMimeType=text/x-rms;\n")) << text.toStdString();

    struct Check {
        const char *tool;
        const char *package;
        QStringList arguments;
    };
    // Each validator comes with its package, named in the message when it is missing.
    const Check checks[] = {
        {"desktop-file-validate", "desktop-file-utils", {Path("share/applications/mapsmith.desktop")}},
        {"appstreamcli", "appstream", {"validate", "--no-net", Path(QString("share/metainfo/%1.metainfo.xml").arg(MAPSMITH_APP_ID))}},
    };
    int ran = 0;
    for (const Check &check : checks) {
        const QString tool = FindTool(check.tool);
        // A missing validator is passed over here so that the one present still runs.
        if (tool.isEmpty())
            continue;
        ++ran;
        const ToolResult result = RunTool(tool, check.arguments);
        EXPECT_EQ(result.exitCode, 0) << check.tool << ":\n"
                                      << result.out.toStdString() << result.err.toStdString();
        EXPECT_FALSE(result.out.contains("error", Qt::CaseInsensitive)) << result.out.toStdString();
    }
    // The skip comes after the assertions of any validator that did run.
    if (ran < static_cast<int>(std::size(checks)))
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) or appstreamcli (appstream) is not installed";
}

TEST_F(Installation, ManRendersEachPageWithoutWarnings)
{
    const QString man = FindTool("man");
    if (man.isEmpty())
        GTEST_SKIP() << "man (man-db) is not installed";
    for (const QString &program : kPrograms) {
        SCOPED_TRACE(program.toStdString());
        // Width, pager and locale are fixed so the layout of the page is the same on every
        // machine.
        const ToolResult page = RunTool(man, {"--warnings", "-l", Path(QString("share/man/man1/%1.1.gz").arg(program))},
                                        {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}, {"LC_ALL", "C.UTF-8"}});
        EXPECT_EQ(page.exitCode, 0);
        // Any text on standard error counts, so any warning from the renderer fails the page.
        EXPECT_EQ(page.err, "");
        for (const char *heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS"})
            EXPECT_TRUE(page.out.contains(QString("\n%1\n").arg(heading))) << heading;
        // At width 80 the NAME section indents the program name seven spaces and follows it with "
        // - ".
        EXPECT_TRUE(page.out.contains("\n       " + program + " - ")) << page.out.toStdString();
    }
}

// bash completes what the user types, through the installed completion
// files and the system's bash-completion.
TEST_F(Installation, BashCompletesTheOptionsAndTheirValues)
{
    if (!QFileInfo::exists(kBashCompletion))
        GTEST_SKIP() << "bash-completion is not installed";
    struct Case {
        const char *program;
        QStringList words;  // after the program's name; the last is being completed
        QStringList expected;
    };
    // Each expected list is sorted, as the script sorts what bash offers.
    const Case cases[] = {
        {"mapsmith-generate", {"--ba"}, {"--base-terrain="}},
        {"mapsmith-generate", {"--no-w"}, {"--no-walls", "--no-wolves"}},
        {"mapsmith-generate", {"--zone-mode="}, {"own", "random", "shared", "team"}},
        {"mapsmith-generate", {"--zone-mode", "s"}, {"shared"}},
        {"mapsmith-generate", {"--base-terrain=WA"}, {"WATER"}},
        {"mapsmith-generate", {"-o", ""}, {"-"}},
        {"mapsmith-check", {"--f"}, {"--format="}},
        {"mapsmith-check", {"--edition", ""}, {"classic", "current", "patch", "remaster"}},
        {"mapsmith-check", {"--format=j"}, {"json"}},
        {"mapsmith-check", {"--quiet", ""}, {"map.rms", "sub/"}},
        {"mapsmith-preview", {"map.rms", "--s"}, {"--seed", "--size", "--square", "--stats"}},
        {"mapsmith-preview", {"map.rms", "-o", ""}, {"map.png", "sub/"}},
        {"mapsmith-lsp", {"--"}, {"--stdio", "--version"}},
        {"mapsmith-format", {"--i"}, {"--indent="}},
        {"mapsmith-format", {"--check", ""}, {"map.rms", "sub/"}},
    };
    // A folder to complete names in: only scripts, pictures and folders fit.
    QTemporaryDir folder;
    // The folder holds a script, a picture, a text file and a subfolder, so each case shows which
    // kinds of name an option accepts.
    for (const char *name : {"map.rms", "map.png", "notes.txt"})
        QFile(folder.path() + '/' + name).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir("sub");

    // The script sources both completion files, sets COMP_WORDS, COMP_CWORD, COMP_LINE and
    // COMP_POINT as if the cursor stood at the end of the line, finds the function registered for
    // the program with complete -F, calls it with the command, the current word and the word
    // before, and prints COMPREPLY sorted.
    const QString script = QString(R"(
source "%1"
source "%2/share/bash-completion/completions/$1"
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
function=$(complete -p "$1" | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
"$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}" | sort
)")
                               .arg(kBashCompletion, s_prefix->path());
    int ran = 0;
    for (const Case &c : cases) {
        if (!kPrograms.contains(c.program))
            continue;
        ++ran;
        SCOPED_TRACE(QString("%1 %2").arg(c.program, c.words.join(' ')).toStdString());
        // "complete" becomes $0, so $1 is the program; PATH starts with the installed bin folder
        // and the names are completed in the temporary folder.
        const ToolResult result = RunTool("bash", QStringList{"--norc", "-c", script, "complete", c.program} + c.words,
                                          {{"PATH", Path("bin:") + qEnvironmentVariable("PATH")}}, folder.path());
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        QStringList offered = result.out.split('\n', Qt::SkipEmptyParts);
        // _filedir marks folders by "compopt -o filenames"; the name stays bare.
        for (QString &name : offered) {
            // This appends "/" to folder names, so the expected lists can write "sub/".
            if (QFileInfo(folder.path() + '/' + name).isDir())
                name += '/';
        }
        EXPECT_EQ(offered, c.expected) << result.err.toStdString();
    }
    EXPECT_GT(ran, 0);
}

}  // namespace
