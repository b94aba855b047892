/*
 * Installs and removes the program's per-user desktop integration: a desktop entry, a
 * shared-mime-info package for "*.rms", hicolor PNG icons and a default in the user's
 * mimeapps.list. Install writes each file through Place, which removes user copies of files a
 * system data folder holds and writes the others only when their bytes differ. It stops at the
 * first failure, leaving earlier files in place, and runs each cache tool only when its file
 * changed. Uninstall removes the same files whether or not they exist.
 */
#include "shell/DesktopIntegration.h"

#include "framework/ConfigFile.h"
#include "shell/DesktopEntry.h"
#include "shell/MimeAppsList.h"
#include "shell/MimeGlobs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace {

constexpr char kAppsContext[] = "apps";
constexpr char kMimeTypesContext[] = "mimetypes";
// Each cache tool gets ten seconds before it is killed.
constexpr int kToolTimeoutMs = 10000;

constexpr char kPattern[] = "*.rms";
// %1 is the type, %2 the icon name and %3 the glob line or nothing. That line carries its own
// indent and newline, so the closing tag stays in place either way.
constexpr char kMimePackage[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%1">
    <comment>RMS Document</comment>
    <sub-class-of type="text/plain"/>
    <icon name="%2"/>
%3  </mime-type>
</mime-info>
)";
// The type's glob outweighs the default 50 of the system's database, which
// may give "*.rms" to an unrelated media type; it is only put in place when
// no program opens files of that type.
constexpr char kGlobLine[] = "    <glob pattern=\"%1\" weight=\"60\"/>\n";

// Runs a desktop cache tool when it is installed; its absence or failure
// changes nothing for the program.
void RunTool(const QString &program, const QString &folder)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, {folder});
    if (!process.waitForFinished(kToolTimeoutMs))
        process.kill();
    // After a kill, waits again, so the process has ended before process goes out of scope.
    process.waitForFinished();
}

}  // namespace

DesktopIntegration::DesktopIntegration(XdgDirectories dirs)
    : m_dirs(std::move(dirs))
{
}

QString DesktopIntegration::DesktopFilePath() const
{
    return QString("%1/applications/%2").arg(m_dirs.dataHome, kDesktopFileId);
}

QString DesktopIntegration::MimePackagePath() const
{
    return QString("%1/mime/packages/%2").arg(m_dirs.dataHome, kMimePackageFile);
}

QString DesktopIntegration::UserMimeAppsListPath() const
{
    return m_dirs.configHome + "/mimeapps.list";
}

QString DesktopIntegration::IconPath(const QString &context, int size, const QString &name) const
{
    // Example: size 48, context "apps" and name N give <dataHome>/icons/hicolor/48x48/apps/N.png.
    // Both %2 take the one size argument.
    return QString("%1/icons/hicolor/%2x%2/%3/%4.png").arg(m_dirs.dataHome).arg(size).arg(context, name);
}

void DesktopIntegration::Install(const QString &executablePath, const DesktopIcons &icons)
{
    const QByteArray entry = DesktopEntry::Text(executablePath, kMimeType, kApplicationIconName).toUtf8();
    const Change entryChange = Place(DesktopFilePath(), entry);
    if (entryChange == Change::Failed)
        return;

    // Decided before the package is written, since its glob line depends on the answer.
    const bool takenElsewhere = ExtensionOpensElsewhere();
    const Change packageChange = Place(MimePackagePath(), MimePackage(takenElsewhere ? Glob::Leave : Glob::Claim));
    if (packageChange == Change::Failed)
        return;

    // A failed icon stops here, before any cache refresh or default association.
    if (!InstallIcon(icons.application, kAppsContext, kApplicationIconName)
        || !InstallIcon(icons.document, kMimeTypesContext, kDocumentIconName))
        return;

    // A removed user copy also counts as Written, so the caches drop it as well.
    if (packageChange == Change::Written)
        RefreshMimeDatabase();
    if (entryChange == Change::Written)
        RefreshDesktopDatabase();

    // A default is added only when no other program opens the pattern's type and no list names a
    // default for this type, so an existing choice is not overridden.
    if (!takenElsewhere && !AnyDefaultForType())
        MimeAppsList(UserMimeAppsListPath()).AddDefault(kMimeType, kDesktopFileId);
}

void DesktopIntegration::Uninstall()
{
    // remove is false when no file was there, so the caches are refreshed only after an actual
    // removal.
    const bool entryRemoved = QFile::remove(DesktopFilePath());
    const bool packageRemoved = QFile::remove(MimePackagePath());
    for (const int size : kIconSizes) {
        QFile::remove(IconPath(kAppsContext, size, kApplicationIconName));
        QFile::remove(IconPath(kMimeTypesContext, size, kDocumentIconName));
    }
    MimeAppsList(UserMimeAppsListPath()).RemoveDefault(kMimeType, kDesktopFileId);
    if (packageRemoved)
        RefreshMimeDatabase();
    if (entryRemoved)
        RefreshDesktopDatabase();
}

DesktopIntegration::Change DesktopIntegration::WriteIfChanged(const QString &path, const QByteArray &content)
{
    // Something that is not a regular file, or cannot be read, is not ours to replace.
    const ConfigFileRead existing = ConfigFileRead::From(path);
    if (!existing.MayBeWritten())
        return Change::Failed;
    // Identical bytes leave the file untouched and report Unchanged, so no cache tool runs for it.
    if (existing.IsRead() && existing.bytes == content)
        return Change::Unchanged;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Change::Failed;
    // QSaveFile replaces the file only on commit, so a failed or short write leaves the old file
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return Change::Failed;
    return Change::Written;
}

QByteArray DesktopIntegration::MimePackage(Glob glob)
{
    // With Glob::Leave the package still declares the type, its comment and its icon, but no
    // pattern.
    const QString globLine = glob == Glob::Claim ? QString(kGlobLine).arg(kPattern) : QString();
    return QString(kMimePackage).arg(kMimeType, kDocumentIconName, globLine).toUtf8();
}

// A user's copy of a file that a system-wide installation holds would shadow
// it (and start this build rather than the installed program), so it is not
// written, and one left by an earlier start before the installation is
// removed: the file at that name is the program's own, as for Unregister.
DesktopIntegration::Change DesktopIntegration::Place(const QString &path, const QByteArray &content) const
{
    if (!HeldSystemWide(path))
        return WriteIfChanged(path, content);
    // A successful removal reports Written so the caller refreshes the caches. No copy to remove,
    // or a failed removal, reports Unchanged.
    return QFile::remove(path) ? Change::Written : Change::Unchanged;
}

bool DesktopIntegration::HeldSystemWide(const QString &path) const
{
    const QString home = QDir::cleanPath(m_dirs.dataHome);
    // Example: dataHome /h/.local/share and path /h/.local/share/mime/packages/x give
    // mime/packages/x, looked up under each system folder.
    const QString relative = QDir(home).relativeFilePath(path);
    for (const QString &folder : m_dirs.dataDirs) {
        const QString dataDir = QDir::cleanPath(folder);
        // A data folder equal to the user's own is skipped, so the user's copy never counts as
        // system-wide.
        if (dataDir != home && QFileInfo::exists(dataDir + '/' + relative))
            return true;
    }
    return false;
}

bool DesktopIntegration::InstallIcon(const QIcon &icon, const QString &context, const QString &name) const
{
    const QList<QSize> available = icon.availableSizes();
    for (const int size : kIconSizes) {
        // Only sizes the icon provides are written; other sizes are skipped, not scaled.
        if (!available.contains(QSize(size, size)))
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!icon.pixmap(size, size).toImage().save(&buffer, "PNG")
            || Place(IconPath(context, size, name), png) == Change::Failed)
            return false;
    }
    return true;
}

bool DesktopIntegration::AnyDefaultForType() const
{
    for (const QString &list : m_dirs.MimeAppsLists()) {
        if (!MimeAppsList(list).Defaults(kMimeType).isEmpty())
            return true;
    }
    return false;
}

bool DesktopIntegration::ExtensionOpensElsewhere() const
{
    const std::optional<QString> type = MimeGlobs::TypeFor(QStringList{m_dirs.dataHome} + m_dirs.dataDirs, kPattern,
                                                           kMimeType);
    // Without a type for the pattern, nothing else can open these files.
    if (!type)
        return false;
    for (const QString &list : m_dirs.MimeAppsLists()) {
        const MimeAppsList apps(list);
        // The type counts as taken when any list names a default or an added program for it, or
        // any mimeinfo.cache lists a program for it.
        if (!apps.Defaults(*type).isEmpty() || !apps.Applications(MimeAppsList::kAddedGroup, *type).isEmpty())
            return true;
    }
    for (const QString &folder : QStringList{m_dirs.dataHome} + m_dirs.dataDirs) {
        if (!MimeAppsList(folder + "/applications/mimeinfo.cache").Applications(MimeAppsList::kCacheGroup, *type).isEmpty())
            return true;
    }
    return false;
}

void DesktopIntegration::RefreshMimeDatabase() const
{
    RunTool("update-mime-database", m_dirs.dataHome + "/mime");
}

void DesktopIntegration::RefreshDesktopDatabase() const
{
    RunTool("update-desktop-database", m_dirs.dataHome + "/applications");
}
