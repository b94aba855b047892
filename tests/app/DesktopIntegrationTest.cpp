/*
 * Tests how DesktopIntegration installs and removes the desktop entry, the MIME package, the icons
 * and the default-application line, all in XDG folders under temporary roots. The Desktop fixture
 * builds those folders with one data dir, one config dir and the desktop name testdesk, and
 * provides read and write helpers. SystemWideInstallation adds copies in the data dir that stand
 * for a system-wide package. Further tests cover Exec escaping, an extension claimed by another
 * program, failing writes, a named pipe and an unreadable list. Where the tools are installed,
 * update-mime-database and gio launch are also checked.
 */
#include "shell/DesktopEntry.h"
#include "shell/DesktopIntegration.h"
#include "shell/MimeAppsList.h"
#include "tests/app/QtPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Every XDG folder below one temporary root.
class Desktop : public ::testing::Test {
protected:
    // Static so that a test can build folders under a second root of its own; no environment is
    // read. The desktop name makes the lists include testdesk-mimeapps.list.
    static XdgDirectories DirsUnder(const QString &root)
    {
        XdgDirectories dirs;
        dirs.dataHome = root + "/data-home";
        dirs.configHome = root + "/config-home";
        dirs.dataDirs = {root + "/data-dir"};
        dirs.configDirs = {root + "/config-dir"};
        dirs.desktops = {"testdesk"};
        return dirs;
    }
    XdgDirectories Dirs() const { return DirsUnder(Root()); }
    QString Root() const { return m_root.path(); }
    QString UserList() const { return Root() + "/config-home/mimeapps.list"; }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty, so tests compare content without checking
        // existence first.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString &path, const QByteArray &text)
    {
        // Parent folders are created first. A failing ASSERT_TRUE in this void helper returns only
        // from the helper, not from the test.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Test icons in two of the theme's sizes.
    static QIcon TwoSizeIcon(Qt::GlobalColor color)
    {
        QIcon icon;
        for (const int size : {16, 32}) {
            QPixmap pixmap(size, size);
            // Each icon has a single colour, so reading pixel 0,0 of a written file shows which
            // icon landed there.
            pixmap.fill(color);
            icon.addPixmap(pixmap);
        }
        return icon;
    }

    QTemporaryDir m_root;
};

TEST_F(Desktop, InstallPutsTheEntryTheTypeTheIconsAndTheDefaultInPlace)
{
    DesktopIntegration integration(Dirs());
    // The first icon is the application's and the second the document type's, as the red and blue
    // checks below confirm.
    integration.Install("/opt/mapsmith/bin/mapsmith", {TwoSizeIcon(Qt::red), TwoSizeIcon(Qt::blue)});

    EXPECT_EQ(integration.DesktopFilePath(), Root() + "/data-home/applications/mapsmith.desktop");
    const QStringList entry = QString::fromUtf8(Read(integration.DesktopFilePath())).split('\n');
    ASSERT_FALSE(entry.isEmpty());
    EXPECT_EQ(entry.first(), "[Desktop Entry]");
    // Each is matched as a whole line in any order after the group header: Exec quotes the program
    // path, TryExec names it bare.
    for (const char *line : {"Type=Application", "Name=Mapsmith", "Icon=mapsmith", "MimeType=text/x-rms;",
                             "Exec=\"/opt/mapsmith/bin/mapsmith\" %f", "TryExec=/opt/mapsmith/bin/mapsmith"})
        EXPECT_TRUE(entry.contains(line)) << line;

    EXPECT_EQ(integration.MimePackagePath(), Root() + "/data-home/mime/packages/mapsmith.xml");
    QXmlStreamReader xml(Read(integration.MimePackagePath()));
    QStringList seen;
    // Collects the elements of interest in document order, so the expected list also fixes their
    // order: type, comment, icon, glob.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (name == "mime-type")
            seen << "type " + xml.attributes().value("type").toString();
        else if (name == "comment")
            seen << "comment " + xml.readElementText();
        else if (name == "glob")
            seen << "glob " + xml.attributes().value("pattern").toString();
        else if (name == "icon")
            seen << "icon " + xml.attributes().value("name").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen, (QStringList{"type text/x-rms", "comment RMS Document", "icon text-x-rms", "glob *.rms"}));

    for (const int size : {16, 32}) {
        const QImage app(integration.IconPath("apps", size, "mapsmith"));
        const QImage document(integration.IconPath("mimetypes", size, "text-x-rms"));
        EXPECT_EQ(app.size(), QSize(size, size));
        EXPECT_EQ(document.size(), QSize(size, size));
        EXPECT_EQ(app.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(document.pixelColor(0, 0), QColor(Qt::blue));
    }
    // Files are written only for sizes the icons have; no 48 pixel file appears.
    EXPECT_FALSE(QFileInfo::exists(integration.IconPath("apps", 48, "mapsmith")));

    // The user's list holds exactly the one default line under its group.
    EXPECT_EQ(Read(UserList()), "[Default Applications]\ntext/x-rms=mapsmith.desktop;\n");
}

TEST_F(Desktop, WithoutIconsTheEntriesStillNameThem)
{
    DesktopIntegration integration(Dirs());
    integration.Install("/opt/mapsmith/bin/mapsmith");
    // The entry and the package name their icons even when no icon files exist, and no icons
    // folder is created.
    EXPECT_TRUE(Read(integration.DesktopFilePath()).contains("\nIcon=mapsmith\n"));
    EXPECT_TRUE(Read(integration.MimePackagePath()).contains("<icon name=\"text-x-rms\"/>"));
    EXPECT_FALSE(QFileInfo::exists(Root() + "/data-home/icons"));
}

TEST_F(Desktop, StartingAgainFromElsewhereUpdatesTheEntryButNotTheDefault)
{
    DesktopIntegration integration(Dirs());
    integration.Install("/opt/old/mapsmith");
    integration.Install("/opt/new/mapsmith");
    // The second Install rewrites Exec for the new path, while the list still holds the single
    // default line, not a second copy.
    EXPECT_TRUE(Read(integration.DesktopFilePath()).contains("\nExec=\"/opt/new/mapsmith\" %f\n"));
    EXPECT_EQ(Read(UserList()), "[Default Applications]\ntext/x-rms=mapsmith.desktop;\n");
}

TEST_F(Desktop, AnExistingDefaultForTheTypeIsLeftAlone)
{
    // Each place is one that MimeAppsLists yields for these folders; a default for text/x-rms in
    // any of them keeps Install from writing one.
    const QString places[] = {
        "/config-home/mimeapps.list",
        "/config-home/testdesk-mimeapps.list",
        "/config-dir/mimeapps.list",
        "/data-home/applications/mimeapps.list",
        "/data-dir/applications/testdesk-mimeapps.list",
    };
    const QByteArray other = "# chosen by the user\n[Default Applications]\ntext/x-rms=other-editor.desktop;\n";
    for (const QString &place : places) {
        SCOPED_TRACE(place.toStdString());
        QTemporaryDir root;
        Write(root.path() + place, other);

        DesktopIntegration(DirsUnder(root.path())).Install("/opt/mapsmith/bin/mapsmith");

        EXPECT_EQ(Read(root.path() + place), other);
        // When the other default is in the user's list, that file must be unchanged; in every
        // other case the user's list must not be created at all.
        if (place != "/config-home/mimeapps.list") {
            EXPECT_FALSE(QFileInfo::exists(root.path() + "/config-home/mimeapps.list"));
        }
        // The entry is installed either way; only the default is held back.
        EXPECT_TRUE(QFileInfo::exists(root.path() + "/data-home/applications/mapsmith.desktop"));
    }
}

// ".rms" already opens in another program: the system's own mime database
// gives "*.rms" to a media type, and a (fake) player is that type's
// default or is installed for it. Mapsmith then takes neither the pattern
// nor the default; with nobody to open the media type it takes both.
TEST_F(Desktop, AnExtensionThatOpensInAnotherProgramIsLeftToIt)
{
    // Relies on the host's shared-mime-info data; skipped where no system type claims *.rms.
    if (!Read("/usr/share/mime/globs2").contains(":*.rms"))
        GTEST_SKIP() << "the system's mime database (shared-mime-info) gives *.rms to no type here";
    // globs2 lines read weight:type:pattern, so the second field of the line ending in :*.rms is
    // the type that claims the extension.
    const QString systemType = [] {
        for (const QByteArray &line : Read("/usr/share/mime/globs2").split('\n')) {
            if (line.endsWith(":*.rms"))
                return QString::fromUtf8(line.split(':').at(1));
        }
        return QString();
    }();
    ASSERT_FALSE(systemType.isEmpty());

    struct Case {
        const char *name;
        QString file;  // below the root
        QByteArray text;
        bool takenElsewhere;
    };
    const QByteArray player = "fake-player.desktop";
    // The first three cases show another program holding the type as its default, as an added
    // association or in mimeinfo.cache; the last shows a list that says nothing about the type.
    const Case cases[] = {
        {"the player is the user's default", "/config-home/mimeapps.list",
         "[Default Applications]\n" + systemType.toUtf8() + '=' + player + ";\n", true},
        {"the player was added for the type", "/config-home/mimeapps.list",
         "[Added Associations]\n" + systemType.toUtf8() + '=' + player + ";\n", true},
        {"the player is installed for the type", "/data-dir/applications/mimeinfo.cache",
         "[MIME Cache]\n" + systemType.toUtf8() + '=' + player + ";\n", true},
        {"nothing opens the type", "/config-home/mimeapps.list", "[Default Applications]\ntext/html=browser.desktop;\n",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        XdgDirectories dirs = DirsUnder(root.path());
        // Appending /usr/share lets Install see the system database that gives *.rms to the other
        // type.
        dirs.dataDirs.append("/usr/share");
        Write(root.path() + c.file, c.text);
        // The player's own entry claims the system type, so it counts as installed for it.
        Write(root.path() + "/data-dir/applications/" + player, "[Desktop Entry]\nType=Application\nName=Player\n"
                                                                "Exec=player %f\nMimeType="
                                                                    + systemType.toUtf8() + ";\n");

        DesktopIntegration integration(dirs);
        integration.Install("/opt/mapsmith/bin/mapsmith");
        // The glob stays in the package, and the default is written, only when nothing else holds
        // the type.
        EXPECT_EQ(Read(integration.MimePackagePath()).contains("*.rms"), !c.takenElsewhere);
        const QStringList defaults = MimeAppsList(root.path() + "/config-home/mimeapps.list").Defaults("text/x-rms");
        EXPECT_EQ(defaults, c.takenElsewhere ? QStringList() : QStringList{"mapsmith.desktop"});
        EXPECT_TRUE(QFileInfo::exists(integration.DesktopFilePath()));
        // The second line of each case's text, the association itself, must survive Install.
        EXPECT_TRUE(Read(root.path() + c.file).contains(c.text.split('\n').at(1))) << "the other program's line stays";
    }
}

TEST_F(Desktop, UnregisterRemovesExactlyWhatWasInstalled)
{
    const QByteArray userList = "[Default Applications]\ntext/html=browser.desktop;\n";
    Write(UserList(), userList);
    const QString foreign[] = {
        Root() + "/data-home/applications/other-editor.desktop",
        Root() + "/data-home/mime/packages/other.xml",
        Root() + "/data-home/icons/hicolor/32x32/apps/other.png",
    };
    for (const QString &path : foreign)
        Write(path, "someone else's");

    DesktopIntegration integration(Dirs());
    integration.Install("/opt/mapsmith/bin/mapsmith", {TwoSizeIcon(Qt::red), TwoSizeIcon(Qt::blue)});
    // Install must first have changed the user's list, or the equality check after Uninstall would
    // prove nothing.
    ASSERT_NE(Read(UserList()), userList);

    integration.Uninstall();
    EXPECT_FALSE(QFileInfo::exists(integration.DesktopFilePath()));
    EXPECT_FALSE(QFileInfo::exists(integration.MimePackagePath()));
    for (const int size : {16, 32}) {
        EXPECT_FALSE(QFileInfo::exists(integration.IconPath("apps", size, "mapsmith")));
        EXPECT_FALSE(QFileInfo::exists(integration.IconPath("mimetypes", size, "text-x-rms")));
    }
    // Uninstall removes only its own line, giving back the list's earlier content byte for byte.
    EXPECT_EQ(Read(UserList()), userList);
    for (const QString &path : foreign)
        EXPECT_EQ(Read(path), "someone else's") << path.toStdString();
}

TEST_F(Desktop, UnregisterLeavesAnotherProgramsDefault)
{
    const QByteArray other = "[Default Applications]\ntext/x-rms=other-editor.desktop;\n";
    Write(UserList(), other);
    DesktopIntegration integration(Dirs());
    integration.Install("/opt/mapsmith/bin/mapsmith");
    integration.Uninstall();
    // A default naming another program is not touched by Uninstall.
    EXPECT_EQ(Read(UserList()), other);
}

// A system-wide installation (a package) holds the entry, the type and the
// icons in a data dir: a user's copy of any of them would shadow it.
class SystemWideInstallation : public Desktop {
protected:
    // Paths relative to a data folder, the same under data-dir for the package and under data-home
    // for the user; the first is the desktop entry.
    static constexpr const char *kSystemFiles[] = {
        "applications/mapsmith.desktop",
        "mime/packages/mapsmith.xml",
        "icons/hicolor/16x16/apps/mapsmith.png",
        "icons/hicolor/32x32/apps/mapsmith.png",
        "icons/hicolor/16x16/mimetypes/text-x-rms.png",
        "icons/hicolor/32x32/mimetypes/text-x-rms.png",
    };
    void InstallSystemWide() const
    {
        for (const char *file : kSystemFiles)
            Write(Root() + "/data-dir/" + file, "installed by the package");
    }
    QStringList UserFiles() const
    {
        QStringList found;
        for (const char *file : kSystemFiles) {
            if (QFileInfo::exists(Root() + "/data-home/" + file))
                found << file;
        }
        return found;
    }
    void ExpectSystemFilesUntouched() const
    {
        for (const char *file : kSystemFiles)
            EXPECT_EQ(Read(Root() + "/data-dir/" + file), "installed by the package") << file;
    }
    static DesktopIcons Icons() { return {TwoSizeIcon(Qt::red), TwoSizeIcon(Qt::blue)}; }
};

TEST_F(SystemWideInstallation, StartUpPutsNoShadowingCopyInTheUsersFolders)
{
    InstallSystemWide();
    DesktopIntegration integration(Dirs());
    // The program path lies outside the package, yet with the package present Install writes no
    // user copies; it still sets the default.
    integration.Install("/home/user/build/mapsmith", Icons());

    EXPECT_EQ(UserFiles(), QStringList());
    EXPECT_EQ(Read(UserList()), "[Default Applications]\ntext/x-rms=mapsmith.desktop;\n");

    integration.Uninstall();
    // Uninstall removes the default line and leaves only the empty group header.
    EXPECT_EQ(Read(UserList()), "[Default Applications]\n");
    ExpectSystemFilesUntouched();
}

TEST_F(SystemWideInstallation, ACopyLeftByAnEarlierStartIsRemovedOnceThePackageArrives)
{
    const QString foreign = Root() + "/data-home/applications/other-editor.desktop";
    Write(foreign, "someone else's");
    DesktopIntegration integration(Dirs());
    integration.Install("/home/user/build/mapsmith", Icons());
    // All six user copies must exist first, or their later absence would prove nothing.
    ASSERT_EQ(UserFiles().size(), std::size(kSystemFiles));

    InstallSystemWide();
    // The next Install after the package arrives removes the earlier user copies, while a foreign
    // file in the same folder stays.
    integration.Install("/home/user/build/mapsmith", Icons());
    EXPECT_EQ(UserFiles(), QStringList());
    EXPECT_EQ(Read(foreign), "someone else's");
    // The user's cache forgets the type too, or it would still shadow.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_FALSE(Read(Root() + "/data-home/mime/globs2").contains("text/x-rms"));
    }
    ExpectSystemFilesUntouched();
}

TEST_F(SystemWideInstallation, OnlyWhatTheDataDirsHoldIsLeftToThem)
{
    Write(Root() + "/data-dir/applications/mapsmith.desktop", "installed by the package");
    DesktopIntegration integration(Dirs());
    integration.Install("/home/user/build/mapsmith", Icons());
    // Only the entry is in the data dir, so every other file is still copied: the list is
    // kSystemFiles without its first item.
    EXPECT_EQ(UserFiles(), QStringList(std::begin(kSystemFiles) + 1, std::end(kSystemFiles)));
}

TEST_F(SystemWideInstallation, ADataDirThatIsTheUsersOwnFolderIsNoSystemInstallation)
{
    XdgDirectories dirs = Dirs();
    // The data dir is the user's own data home with a trailing slash; after two runs all six files
    // must remain, despite that slash.
    dirs.dataDirs.prepend(Root() + "/data-home/");
    DesktopIntegration integration(dirs);
    integration.Install("/home/user/build/mapsmith", Icons());
    integration.Install("/home/user/build/mapsmith", Icons());
    EXPECT_EQ(UserFiles().size(), std::size(kSystemFiles));
}

TEST_F(Desktop, AFailingWriteEndsTheInstallationQuietly)
{
    // A file where the data folder should be: nothing can be created below it.
    Write(Root() + "/data-home", "not a folder");
    DesktopIntegration integration(Dirs());
    integration.Install("/opt/mapsmith/bin/mapsmith");
    // The failure stops the installation before the user's list is written, the blocking file is
    // left as it was, and Uninstall must also cope.
    EXPECT_FALSE(QFileInfo::exists(UserList()));
    EXPECT_EQ(Read(Root() + "/data-home"), "not a folder");
    integration.Uninstall();
}

// A named pipe where a configuration file should be: start-up neither hangs
// on it nor puts a file in its place.
TEST_F(Desktop, ANamedPipeAtAConfigurationPathNeitherHangsNorIsReplaced)
{
    // One pass puts the pipe at the user's list, the other at the desktop entry's path.
    for (const bool atTheList : {true, false}) {
        SCOPED_TRACE(atTheList ? "mimeapps.list" : "desktop entry");
        QTemporaryDir root;
        DesktopIntegration integration(DirsUnder(root.path()));
        const QString list = root.path() + "/config-home/mimeapps.list";
        const QString fifo = atTheList ? list : integration.DesktopFilePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fifo).absolutePath()));
        // Opening a FIFO for reading blocks until a writer appears, which is how a careless read
        // of this path would hang.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        integration.Install("/opt/mapsmith/bin/mapsmith");
        struct stat status;
        // lstat looks at the path itself; it must still be a FIFO after Install.
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        // A pipe at the list still lets the entry be installed, while a pipe at the entry stops
        // Install before the list is written.
        if (atTheList)
            EXPECT_TRUE(QFileInfo::exists(integration.DesktopFilePath()));
        else
            EXPECT_FALSE(QFileInfo::exists(list));
    }
}

TEST_F(Desktop, AListThatCannotBeReadIsNeverOverwritten)
{
    const QByteArray others = "[Default Applications]\ntext/html=browser.desktop;\n";
    Write(UserList(), others);
    // With no permission bits the file is unreadable for an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(UserList(), QFileDevice::Permissions()));
    QFile probe(UserList());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user (root) reads the file whatever its mode; the named-pipe case covers the fault";
    DesktopIntegration(Dirs()).Install("/opt/mapsmith/bin/mapsmith");
    // Owner read and write are restored so the final read and the temporary folder's cleanup work.
    ASSERT_TRUE(QFile::setPermissions(UserList(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(Read(UserList()), others);
}

TEST_F(Desktop, TheDesktopsMimeDatabaseLearnsAndForgetsTheType)
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty())
        GTEST_SKIP() << "update-mime-database (shared-mime-info) is not installed";
    DesktopIntegration integration(Dirs());
    const QString globs = Root() + "/data-home/mime/globs2";

    integration.Install("/opt/mapsmith/bin/mapsmith");
    // The user's compiled globs2 must list the type with its pattern after Install, and name it
    // nowhere after Uninstall.
    EXPECT_TRUE(Read(globs).contains("60:text/x-rms:*.rms")) << Read(globs).toStdString();
    EXPECT_TRUE(QFileInfo::exists(Root() + "/data-home/mime/text/x-rms.xml"));

    integration.Uninstall();
    EXPECT_FALSE(Read(globs).contains("text/x-rms"));
}

TEST(DesktopEntryExec, QuotesAndEscapesEveryReservedCharacter)
{
    // Each expected string shows both layers: QuoteExecArgument wraps the path in quotes and
    // escapes quote, $, ` and backslash, and EscapeValue then doubles every backslash. A quote
    // thus ends as \\", a backslash as four, % doubles to %%, ; # < > | & * ? ( ) ~ and ' pass
    // unchanged, and newline and tab become \n and \t.
    struct Case {
        QString path;
        const char *execValue;
    };
    const Case cases[] = {
        {"/usr/bin/mapsmith", R"("/usr/bin/mapsmith" %f)"},
        {"/opt/my apps/mapsmith", R"("/opt/my apps/mapsmith" %f)"},
        {"/opt/\"q\"/mapsmith", R"("/opt/\\"q\\"/mapsmith" %f)"},
        {"/opt/$HOME/`id`/mapsmith", R"("/opt/\\$HOME/\\`id\\`/mapsmith" %f)"},
        {"/opt/back\\slash/mapsmith", R"("/opt/back\\\\slash/mapsmith" %f)"},
        {"/opt/100%/mapsmith", R"("/opt/100%%/mapsmith" %f)"},
        {"/opt/it's;#<>|&*?()~/mapsmith", R"("/opt/it's;#<>|&*?()~/mapsmith" %f)"},
        {"/opt/new\nline\ttab/mapsmith", R"("/opt/new\nline\ttab/mapsmith" %f)"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DesktopEntry::EscapeValue(DesktopEntry::QuoteExecArgument(c.path) + " %f"), c.execValue)
            << c.path.toStdString();
    }
    // A leading space is written as \s.
    EXPECT_EQ(DesktopEntry::EscapeValue(" lead"), "\\slead");
}

// The desktop's own launcher reads the entry back: the program at an
// awkward path starts with the file it was given.
TEST_F(Desktop, TheDesktopsLauncherStartsTheProgramAtAnyPath)
{
    const QString gio = QStandardPaths::findExecutable("gio");
    // Skipped where gio is not installed.
    if (gio.isEmpty())
        GTEST_SKIP() << "gio (libglib2.0-bin) is not installed";

    // No "%" here: GLib 2.74 refuses any entry whose program path holds the
    // escaped "%%", so that case rests on the table test above.
    const QString folder = Root() + "/odd \"dir\" $HOME `x` \\ it's\nnew\ttab";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/mapsmith";
    // The fake program writes its arguments, each ended by NUL, to a .part file and renames it, so
    // the log never appears half written.
    Write(program, "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > \"$LAUNCH_LOG.part\" && mv \"$LAUNCH_LOG.part\" \"$LAUNCH_LOG\"\n");
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString script = Root() + "/my map.rms";
    Write(script, "");

    DesktopIntegration integration(Dirs());
    integration.Install(program);

    const QString log = Root() + "/launch.log";
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LAUNCH_LOG", log);
    // XDG_DATA_HOME points gio at the test's data home.
    environment.insert("XDG_DATA_HOME", Root() + "/data-home");
    launcher.setProcessEnvironment(environment);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    // gio launch reads the entry and runs its Exec line with the script as %f.
    launcher.start(gio, {"launch", integration.DesktopFilePath(), script});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    ASSERT_EQ(launcher.exitCode(), 0);

    QProcess waiter;  // the launched program may outlive the launcher
    // Polls up to 600 times at 0.1 s, about a minute; the log path is passed after the script and
    // arrives as $0.
    waiter.start("sh", {"-c", "i=0; while [ ! -e \"$0\" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done", log});
    ASSERT_TRUE(waiter.waitForFinished(90000));

    // printf ends every argument with NUL, so the program path and one file split into three
    // parts, the last one empty.
    const QList<QByteArray> argv = Read(log).split('\0');
    ASSERT_EQ(argv.size(), 3) << Read(log).toStdString();
    EXPECT_EQ(QString::fromUtf8(argv[0]), program);
    EXPECT_EQ(QString::fromUtf8(argv[1]), script);
}

}  // namespace
