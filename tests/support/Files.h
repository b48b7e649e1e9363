#pragma once
// Whole test files written and read back on the real file system.
#include <QFile>
#include <QString>

// Writes a test file (the test stops if it cannot) and returns its path.
inline QString writeTemp(const QString &dir, const QString &name, const QByteArray &bytes) {
    const QString path = dir + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The bytes of a file, empty when it cannot be read.
inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
