#pragma once
// Whole-file reads and writes for the preferences file and saved games. A write goes to a
// temporary file beside the target and replaces the target only once every byte is on disk, so a
// failed write (a full disk among others) leaves the previous file as it was. Only regular files
// are read or replaced: a folder, a FIFO, a device or a socket in a file's place is refused at
// once, and a FIFO never makes a read wait.
#include <QByteArray>
#include <QString>
#include <optional>

namespace TextFile {

// True when the bytes are written and the target replaced. Temporary files of earlier writes of
// the same target that were never finished (the program was killed) are removed first.
bool writeAtomically(const QString &path, const QByteArray &bytes);

// The file's bytes; nullopt when it is no regular file, cannot be opened or read, or holds more
// than maxBytes.
std::optional<QByteArray> readAll(const QString &path, qint64 maxBytes);

// True when fileName is one of the temporary names that a write of target (a file name, no folder)
// uses beside it: the target's name, ".tessarin-tmp-" and six letters or digits.
bool isTemporaryName(const QString &target, const QString &fileName);

} // namespace TextFile
