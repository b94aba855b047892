#pragma once

#include "shell/XdgDirectories.h"

#include <QIcon>
#include <QString>

// The program's icons as the desktop shows them: the application's for its
// launcher entry, the document's for ".rms" files. Until they are given, the
// entries name the icons and the desktop shows its generic ones.
struct DesktopIcons {
    QIcon application;
    QIcon document;
};

// Announces the program and its ".rms" files to the desktop, in the user's
// own XDG folders:
//   <data home>/applications/mapsmith.desktop        launcher entry, Exec "<program>" %f
//   <data home>/mime/packages/mapsmith.xml            type text/x-rms, "RMS Document", *.rms
//                                                     unless ".rms" opens elsewhere
//   <data home>/icons/hicolor/<n>x<n>/apps/mapsmith.png
//   <data home>/icons/hicolor/<n>x<n>/mimetypes/text-x-rms.png
//   <config home>/mimeapps.list                       "text/x-rms=mapsmith.desktop;", only
//                                                     when no list names a default for the type
//                                                     and ".rms" does not open elsewhere
// ".rms" opens elsewhere when the desktop's mime databases give "*.rms" to
// another type and some program is set or installed to open that type: the
// existing association is then left alone.
// Failures are ignored without a message: the first failing write ends the
// installation. Files that already hold what they should are not rewritten,
// and the desktop's caches are only refreshed after a change. A file that a
// system-wide installation already holds in a data dir is not copied into
// the user's folders, where it would shadow it (see Place).
class DesktopIntegration {
public:
    static constexpr char kMimeType[] = "text/x-rms";
    static constexpr char kDesktopFileId[] = "mapsmith.desktop";
    static constexpr char kMimePackageFile[] = "mapsmith.xml";
    static constexpr char kApplicationIconName[] = "mapsmith";
    static constexpr char kDocumentIconName[] = "text-x-rms";
    // The icon theme's fixed sizes that a small program's icons come in.
    static constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

    explicit DesktopIntegration(XdgDirectories dirs = XdgDirectories::FromEnvironment());

    // Run on every start.
    void Install(const QString &executablePath, const DesktopIcons &icons = {});
    // The switch Unregister: removes exactly what Install puts in place,
    // and the default only where it names this program.
    void Uninstall();

    QString DesktopFilePath() const;
    QString MimePackagePath() const;
    QString UserMimeAppsListPath() const;
    QString IconPath(const QString &context, int size, const QString &name) const;

    // The shared-mime-info package that declares the ".rms" type; with
    // Glob::Leave it declares the type without claiming "*.rms", for a
    // desktop where another program already opens such files.
    enum class Glob {
        Claim,
        Leave
    };
    static QByteArray MimePackage(Glob glob = Glob::Claim);

private:
    enum class Change {
        Unchanged,
        Written,
        Failed
    };

    static Change WriteIfChanged(const QString &path, const QByteArray &content);
    Change Place(const QString &path, const QByteArray &content) const;
    bool HeldSystemWide(const QString &path) const;
    bool InstallIcon(const QIcon &icon, const QString &context, const QString &name) const;
    bool AnyDefaultForType() const;
    bool ExtensionOpensElsewhere() const;
    void RefreshMimeDatabase() const;
    void RefreshDesktopDatabase() const;

    XdgDirectories m_dirs;
};
