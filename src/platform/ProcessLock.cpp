#include "platform/ProcessLock.h"

#include <QFile>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

ProcessLock::ProcessLock(QString path) : mPath(std::move(path)) {}

ProcessLock::~ProcessLock() {
#ifdef Q_OS_UNIX
    if (mFd >= 0) {
        // Removed while still held, so that a launch that opens the name from now on makes a new
        // file; one that opened this file meanwhile sees it gone once it gets the lock, and retries.
        ::unlink(QFile::encodeName(mPath).constData());
        ::close(mFd);
    }
#endif
}

ProcessLock::Result ProcessLock::tryLock() {
#ifdef Q_OS_UNIX
    // An advisory lock on an open file: the system drops it with the last descriptor, so nothing
    // needs writing (a written lock file would have to reach the disk before it counts).
    const QByteArray path = QFile::encodeName(mPath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
        }
        // The lock counts only on the file that still bears the name: its holder may have removed
        // it between our opening and our locking.
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            mFd = fd;
            return Result::Taken;
        }
        ::close(fd);
    }
    return Result::Unavailable;
#else
    auto lock = std::make_unique<QLockFile>(mPath);
    // Only a dead owner makes a lock stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        mPortable = std::move(lock);
        return Result::Taken;
    }
    return lock->error() == QLockFile::LockFailedError ? Result::HeldElsewhere : Result::Unavailable;
#endif
}
