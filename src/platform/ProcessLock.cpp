#include "platform/ProcessLock.h"

#include <QFile>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

ProcessLock::ProcessLock(QString path) : mPath(std::move(path)) {}

ProcessLock::~ProcessLock() {
#ifdef Q_OS_UNIX
    if (mFd >= 0)
        ::close(mFd);
#endif
}

ProcessLock::Result ProcessLock::tryLock() {
#ifdef Q_OS_UNIX
    // An advisory lock on an open file: the system drops it with the last descriptor, so nothing
    // needs writing (a written lock file would have to reach the disk before it counts).
    const QByteArray path = QFile::encodeName(mPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    mFd = fd;
    return Result::Taken;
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
