/*
 * Joins folder and name and, on Linux, replaces a path too long for a socket with one through the
 * folder's descriptor.
 */
#include "platform/LocalAddress.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>
#endif

LocalAddress::LocalAddress(const QString &folder, const QString &name)
    : mFolderPath(folder), mName(name), mPath(QDir(folder).filePath(name)) {
    if (!fits(mPath))
        shorten();
}

LocalAddress::~LocalAddress() {
#ifdef Q_OS_UNIX
    if (mFolder >= 0)
        ::close(mFolder);
#endif
}

bool LocalAddress::shorten() {
#ifdef Q_OS_LINUX
    if (mFolder >= 0)
        return false;
    // Fails when the folder itself is a symbolic link, leaving mPath unchanged.
    mFolder = ::open(QFile::encodeName(mFolderPath).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (mFolder < 0)
        return false;
    // /proc/self is whichever process looks, so this path serves this process only.
    mPath = QStringLiteral("/proc/self/fd/%1/%2").arg(mFolder).arg(mName);
    return true;
#else
    return false;
#endif
}

bool LocalAddress::fits(const QString &path) {
#ifdef Q_OS_UNIX
    // With 108 bytes, an encoded path of 106 fits and 107 does not.
    return QFile::encodeName(path).size() + 2 <= qsizetype(sizeof(sockaddr_un::sun_path));
#else
    Q_UNUSED(path);
    return true;
#endif
}
