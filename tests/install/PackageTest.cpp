/*
 * Builds the Debian package with cpack into a temporary folder and inspects it. dpkg-deb checks
 * the control fields, the dependencies taken from the shared libraries and a selection of the
 * packed files, and lintian checks the whole package for errors. The test skips when any of the
 * tools is missing.
 */
#include "tests/install/ToolRun.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The Debian package as scripts/package makes it, built once and checked by
// dpkg-deb and lintian (slow: one run for all of it).
TEST(DebianPackage, HasItsFieldsAndContentsAndLintianFindsNoError)
{
    // All three tools must be present; the message names the packages that provide them.
    for (const char *tool : {"dpkg-deb", "dpkg-shlibdeps", "lintian"}) {
        if (FindTool(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (packages dpkg-dev and lintian): cannot build and check the package";
    }
    QTemporaryDir output;
    const ToolResult cpack = RunTool(MAPSMITH_CPACK, {"-G", "DEB", "-B", output.path()}, {}, MAPSMITH_BUILD_DIR);
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
    const QStringList debs = QDir(output.path()).entryList({"mapsmith_*.deb"}, QDir::Files);
    // Exactly one package matching the pattern must come out of the run.
    ASSERT_EQ(debs.size(), 1) << cpack.out.toStdString();
    const QString deb = output.path() + '/' + debs.first();

    const ToolResult fields = RunTool("dpkg-deb", {"-f", deb});
    ASSERT_EQ(fields.exitCode, 0) << fields.err.toStdString();
    // "Maintainer: " and "Depends: " are checked for presence only; the other fragments must match
    // as given.
    for (const char *field : {"Package: mapsmith\n", "Section: editors\n", "Maintainer: ", "Description: editor for random map scripts\n",
                              "\n Mapsmith edits \".rms\" random map scripts", "Depends: "})
        EXPECT_TRUE(fields.out.contains(field)) << field << "\n"
                                                << fields.out.toStdString();
    // The dependencies come from the programs' shared libraries.
    const QRegularExpressionMatch depends = QRegularExpression("^Depends: (.*)$", QRegularExpression::MultilineOption)
                                                .match(fields.out);
    ASSERT_TRUE(depends.hasMatch()) << fields.out.toStdString();
    // The trailing space or hyphen ends the package name, so "libc6 " does not match a longer name
    // that only starts with libc6.
    for (const char *library : {"libc6 ", "libqt6widgets6 ", "libqscintilla2-qt6-"})
        EXPECT_TRUE(depends.captured(1).contains(library)) << library << " in " << depends.captured(1).toStdString();

    const ToolResult contents = RunTool("dpkg-deb", {"-c", deb});
    // Each path ends in a newline, so it must be the last thing on its line of the listing.
    for (const char *file : {"./usr/bin/mapsmith\n", "./usr/bin/mapsmith-generate\n",
                             "./usr/share/applications/mapsmith.desktop\n", "./usr/share/man/man1/mapsmith.1.gz\n",
                             "./usr/share/doc/mapsmith/copyright\n", "./usr/bin/mapsmith-format\n",
                             "./usr/share/org.kde.syntax-highlighting/syntax/rms.xml\n",
                             "./usr/share/gtksourceview-4/language-specs/rms.lang\n",
                             "./usr/share/vim/vimfiles/syntax/rms.vim\n"})
        EXPECT_TRUE(contents.out.contains(file)) << file;

    const ToolResult lintian = RunTool(FindTool("lintian"), {"--no-tag-display-limit", deb});
    // Only lines tagged "E: " count as errors; warnings and notes are allowed as long as lintian
    // exits with 0.
    EXPECT_FALSE(lintian.out.contains("E: ")) << lintian.out.toStdString() << lintian.err.toStdString();
    EXPECT_EQ(lintian.exitCode, 0) << lintian.out.toStdString() << lintian.err.toStdString();
}

}  // namespace
