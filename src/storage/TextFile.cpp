#include "storage/TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace TextFile {

bool writeAtomically(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Binary mode keeps the CR LF line ends exactly as built.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An uncommitted save file removes its temporary file and leaves the target alone.
    return file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QByteArray> readAll(const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte more than allowed, so an oversized file is seen without loading it whole.
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace TextFile
