#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A folder of the user's own that nobody else may enter and the user may write in. With tighten,
// one that others may only read or enter is closed to them, and given back to the user when the
// user's own rights were taken away: nobody but the user can have put anything in it.
bool ownPrivateFolder(const QString &folder, bool tighten) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    // The lock and the socket are made in it: the user must be able to write in it, by its
    // rights (which root's own folders follow too) and by the system's (a read-only disk).
    const auto usable = [&path] { return ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0; };
    if ((status.st_mode & 077) == 0 && (status.st_mode & 0300) == 0300)
        return usable();
    return tighten && (status.st_mode & 022) == 0 && ::chmod(path.constData(), 0700) == 0 && usable();
#else
    Q_UNUSED(tighten);
    return QFileInfo(folder).isDir();
#endif
}
} // namespace

namespace PrivateFolder {

QString choose(const QString &runtimeFolder, const QString &fallback) {
    // The runtime folder belongs to the session: it is taken as it is or not at all.
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder) && ownPrivateFolder(runtimeFolder, false))
        return runtimeFolder;
    if (fallback.isEmpty() || !QDir::isAbsolutePath(fallback))
        return QString();
    const QFileInfo folder(fallback);
    if (!folder.exists() && !folder.isSymLink()) {
        QDir().mkpath(folder.absolutePath());
#ifdef Q_OS_UNIX
        ::mkdir(QFile::encodeName(fallback).constData(), 0700);
#else
        QDir().mkdir(fallback);
#endif
    }
    return ownPrivateFolder(fallback, true) ? fallback : QString();
}

} // namespace PrivateFolder
