/*
 * Finds the mime type that the desktop's globs2 files give to an exact pattern. It scans each data
 * folder's file line by line and keeps the heaviest rule that matches.
 */
#include "shell/MimeGlobs.h"

#include "framework/ConfigFile.h"

#include <QByteArray>
#include <QList>

std::optional<QString> MimeGlobs::TypeFor(const QStringList &dataFolders, const QString &pattern,
                                          const QString &excludedType)
{
    std::optional<QString> type;
    int bestWeight = -1;
    for (const QString &folder : dataFolders) {
        const ConfigFileRead file = ConfigFileRead::From(folder + "/mime/globs2");
        for (const QByteArray &line : file.bytes.split('\n')) {
            if (line.startsWith('#'))
                continue;
            const QList<QByteArray> fields = line.split(':');
            if (fields.size() < 3)
                continue;
            bool ok = false;
            const int weight = fields.at(0).toInt(&ok);
            const QString candidate = QString::fromUtf8(fields.at(1));
            // The flags field is a comma list, and "cs" makes the comparison case-sensitive.
            // Otherwise "*.RMS" matches "*.rms".
            const bool caseSensitive = fields.size() > 3 && fields.at(3).split(',').contains("cs");
            const Qt::CaseSensitivity sensitivity = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
            if (!ok || candidate == excludedType || QString::fromUtf8(fields.at(2)).compare(pattern, sensitivity) != 0)
                continue;
            // Only a strictly greater weight replaces the choice, so of two rules weighing 50 the
            // first one read, from the earlier folder, is kept.
            if (weight > bestWeight) {
                bestWeight = weight;
                type = candidate;
            }
        }
    }
    return type;
}
