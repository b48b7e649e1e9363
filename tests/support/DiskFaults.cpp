/*
 * Makes disk writes fail on demand, either by capping the size of files the process may write or
 * by mounting a tiny tmpfs and filling it. Both effects last as long as their object and are
 * undone by its destructor. A refused mount is recorded with its reason, whereas a limit that
 * cannot be set ends the program.
 */
#include "support/DiskFaults.h"

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &mPrevious);
    // By default this signal kills the process; ignored, the oversized write fails with EFBIG
    // instead.
    mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = mPrevious;
    // Lowering the soft limit alone lets an unprivileged process raise it again afterwards.
    lowered.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0)
        qFatal("cannot lower the file size limit: %s", strerror(errno));
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &mPrevious);
    std::signal(SIGXFSZ, mPreviousHandler);
}

SmallFileSystem::SmallFileSystem(const QString &folder, int sizeKiB) : mFolder(folder) {
    const QByteArray options = "size=" + QByteArray::number(sizeKiB) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
        mMounted = true;
    else
        mWhyNot =
            QStringLiteral("cannot mount a small file system here (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
}

SmallFileSystem::~SmallFileSystem() {
    // A lazy unmount succeeds even while files there are still open.
    if (mMounted)
        ::umount2(QFile::encodeName(mFolder).constData(), MNT_DETACH);
}

void SmallFileSystem::fill() {
    const QByteArray path = QFile::encodeName(mFolder + QStringLiteral("/filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        qFatal("cannot create the filler file");
    const QByteArray block(512, 'f');
    // Smaller and smaller writes take the last bytes too.
    for (qsizetype size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.constData(), size_t(size)) == size) {
        }
    ::close(fd);
}
