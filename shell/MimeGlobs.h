#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The desktop's file name patterns, as its mime databases hold them
// (<data dir>/mime/globs2: "weight:type:pattern[:flags]" a line).
class MimeGlobs {
public:
    // The type the desktop gives a pattern: the heaviest rule for it in the
    // databases of these data folders, the first folder winning a tie.
    // Rules for the excluded type do not count.
    static std::optional<QString> TypeFor(const QStringList &dataFolders, const QString &pattern,
                                          const QString &excludedType);
};
