#include "platform/Desktop.h"

#include "platform/MediaBackend.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

bool QtDesktop::openUrl(const QUrl &url) {
    // Qt hands the address to xdg-open and reports success as soon as it has started, even when
    // xdg-open then finds no browser or mail program: ask xdg-open itself.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    return openWithOpener(opener, url, 2000);
}

bool openWithOpener(const QString &opener, const QUrl &url, int verdictMs) {
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProcessEnvironment(MediaBackend::childEnvironment());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(opener, {QString::fromUtf8(url.toEncoded())});
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    if (process->waitForFinished(verdictMs)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Still running: it has started a program (a browser it waits for), which is left to run.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

Qt::KeyboardModifiers QtDesktop::keyboardModifiers() const {
    return QGuiApplication::queryKeyboardModifiers();
}

QPoint QtDesktop::mouseScreenPos() const {
    return QCursor::pos();
}

QSize QtDesktop::mainScreenSize() const {
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

void QtDesktop::quit(int exitCode) {
    QCoreApplication::exit(exitCode);
}

QString QtDesktop::preferencesFolder() const {
    // The user's configuration folder of the application (~/.config/Tessarin), made when
    // missing; empty when it cannot be made, so that the caller falls back on its own folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return folder;
}

QString QtDesktop::documentsFolder() const {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString QtDesktop::homeFolder() const {
    return QDir::homePath();
}

QString QtDesktop::programFolder() const {
    return QCoreApplication::applicationDirPath();
}

QString QtDesktop::resourcesFolder() const {
    // An explicit folder wins: the tests point the program at the source tree's resources.
    const QByteArray env = qgetenv("TESSARIN_RESOURCES");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return findResourcesFolder(QCoreApplication::applicationDirPath());
}

QString installedResourcesFolder(const QString &programFolder) {
    // The build gives the data folder's path from the program's folder ("../share/tessarin").
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TESSARIN_RESOURCES_FROM_PROGRAM)));
}

QString findResourcesFolder(const QString &programFolder) {
    const QString beside = QDir(programFolder).filePath(QStringLiteral("resources"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = installedResourcesFolder(programFolder);
    return QFileInfo(installed).isDir() ? installed : beside;
}
