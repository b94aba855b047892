// mapsmith-desktop-files SHARE: writes, into the folder SHARE laid out like
// /usr/share, the desktop files that a system-wide installation puts in
// place: the launcher entry (starting "mapsmith" from PATH), the ".rms" type
// and the icons in every theme size. They are the ones each start writes
// for its user, drawn by the same code, so the two never drift apart.
#include "framework/AfxResources.h"
#include "shell/DesktopEntry.h"
#include "shell/DesktopIntegration.h"
#include "res/ResourceIds.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

namespace {

bool WriteFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
           && file.write(content) == content.size() && file.commit();
}

bool WriteIcon(const DesktopIntegration &layout, int resourceId, const char *context, const char *name)
{
    const QIcon icon = AfxLoadIcon(resourceId);
    for (const int size : DesktopIntegration::kIconSizes) {
        const QString path = layout.IconPath(context, size, name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !icon.pixmap(size, size).toImage().save(path, "PNG"))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);  // drawing the icons needs it
    if (argc != 2) {
        std::fputs("Usage: mapsmith-desktop-files SHARE\n", stderr);
        return 2;
    }
    XdgDirectories share;
    share.dataHome = QString::fromLocal8Bit(argv[1]);
    const DesktopIntegration layout(share);

    const QByteArray entry =
        DesktopEntry::Text("mapsmith", DesktopIntegration::kMimeType, DesktopIntegration::kApplicationIconName)
            .toUtf8();
    if (!WriteFile(layout.DesktopFilePath(), entry) || !WriteFile(layout.MimePackagePath(), DesktopIntegration::MimePackage())
        || !WriteIcon(layout, IDR_MAINFRAME, "apps", DesktopIntegration::kApplicationIconName)
        || !WriteIcon(layout, IDR_SCRIPTTYPE, "mimetypes", DesktopIntegration::kDocumentIconName)) {
        std::fprintf(stderr, "mapsmith-desktop-files: cannot write below %s\n", argv[1]);
        return 1;
    }
    return 0;
}
