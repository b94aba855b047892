/*
 * Turns a path into the form in which paths are compared. It tries realpath on the whole path
 * first, then realpath on its folder with the last name put back and cleaned, and otherwise
 * returns the plain absolute path. An empty path gives an empty result.
 */
#include "framework/CanonicalPath.h"

#include "framework/LocalPath.h"

#include <QDir>

#include <cstdlib>
#include <memory>

namespace {

// The system's canonical form of an existing path, asked with its bytes.
QString RealPath(const QString &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(LocalPath::ToBytes(path).constData(), nullptr),
                                                           &std::free);
    return real ? LocalPath::FromBytes(real.get()) : QString();
}

}  // namespace

QString CanonicalPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString canonical = RealPath(path);
    if (!canonical.isEmpty())
        return canonical;
    const QString absolute = LocalPath::Absolute(path);
    // A name directly under the root has its slash at index 0, so the folder asked about is "/"
    // itself rather than an empty string.
    const qsizetype slash = absolute.lastIndexOf('/');
    const QString folder = RealPath(slash > 0 ? absolute.left(slash) : QStringLiteral("/"));
    if (!folder.isEmpty())
        return QDir::cleanPath(folder + '/' + absolute.mid(slash + 1));
    return absolute;
}
