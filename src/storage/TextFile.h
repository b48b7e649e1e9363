#pragma once
// Whole-file reads and writes for the preferences file and saved games. A write goes to a
// temporary file beside the target and replaces the target only once complete, so a failed
// write leaves the previous file as it was.
#include <QByteArray>
#include <QString>
#include <optional>

namespace TextFile {

// True when the bytes are written and the target replaced.
bool writeAtomically(const QString &path, const QByteArray &bytes);

// The file's bytes; nullopt when it cannot be opened or read, or holds more than maxBytes.
std::optional<QByteArray> readAll(const QString &path, qint64 maxBytes);

} // namespace TextFile
