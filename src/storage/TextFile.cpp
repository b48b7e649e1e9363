#include "storage/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace TextFile {
namespace {

const QString kTempMarker = QStringLiteral(".tessarin-tmp-");
constexpr int kTempRandomChars = 6;

QString temporaryName(const QString &target) {
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + kTempMarker;
    for (int i = 0; i < kTempRandomChars; ++i)
        name += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))]);
    return name;
}

// Temporary files that a killed write left beside the target. Only plain files of our own
// temporary names go; anything else beside the target is the player's.
void removeStaleTemporaries(const QDir &dir, const QString &target) {
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && entry.isFile() && isTemporaryName(target, entry.fileName()))
            QFile::remove(entry.absoluteFilePath());
    }
}

// Makes sure the bytes written through the file have reached the disk, so that the rename never
// puts a file in place whose content could still be lost.
bool syncToDisk(QFile &file) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) == 0)
        return true;
    // Some file systems cannot sync at all; that is no failure of the write.
    return errno == EINVAL || errno == EROFS;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Replaces target by source in one step: the target is either the old file or the new one.
bool replaceWith(const QString &source, const QString &target) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(source).toStdString()),
                            std::filesystem::path(QFile::encodeName(target).toStdString()), error);
    return !error;
}

} // namespace

bool isTemporaryName(const QString &target, const QString &fileName) {
    const QString prefix = target + kTempMarker;
    if (fileName.size() != prefix.size() + kTempRandomChars || !fileName.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

bool writeAtomically(const QString &path, const QByteArray &bytes) {
    // A link stays a link: the file it leads to is the one rewritten.
    const QFileInfo given(path);
    QString resolved = given.absoluteFilePath();
    if (given.isSymLink()) {
        resolved = given.canonicalFilePath();
        if (resolved.isEmpty()) // a link to nothing yet: the file is made where it points
            resolved = given.symLinkTarget();
    }
    const QFileInfo target(resolved);
    // Only a regular file is ever replaced, never a folder, a FIFO, a device or a socket.
    if (target.exists() && !target.isFile())
        return false;
    const QDir dir = target.absoluteDir();
    removeStaleTemporaries(dir, target.fileName());

    // Unbuffered, so that a write the disk refuses (full, or over the file size limit) fails here
    // and not later in a close whose error would go unnoticed.
    QFile temp(dir.filePath(temporaryName(target.fileName())));
    if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return false;
    bool ok = true;
    if (target.exists())
        ok = temp.setPermissions(target.permissions());
    ok = ok && temp.write(bytes) == bytes.size() && syncToDisk(temp);
    temp.close();
    ok = ok && temp.error() == QFileDevice::NoError && replaceWith(temp.fileName(), target.absoluteFilePath());
    if (!ok)
        temp.remove();
    return ok;
}

std::optional<QByteArray> readAll(const QString &path, qint64 maxBytes) {
    // A FIFO, a device, a folder or a socket is refused before it is opened.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file;
#ifdef Q_OS_UNIX
    // The name may be given another file between that test and the opening: opened without
    // waiting (a FIFO would wait for a writer), and what was opened is tested again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
#endif
    // Read one byte more than allowed, so an oversized file is seen without loading it whole.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace TextFile
