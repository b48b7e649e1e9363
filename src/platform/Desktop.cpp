#include "platform/Desktop.h"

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
    // A shell runs the opener in the background and ends with its exit status, or with success
    // once the verdict is due: an opener still running then has started a program (a browser
    // that it waits for), which must outlive both this wait and the game.
    static const QString script =
        QStringLiteral("\"$1\" \"$2\" & opener=$!; tenths=0; "
                       "while kill -0 \"$opener\" 2>/dev/null; do "
                       "[ \"$tenths\" -ge \"$3\" ] && exit 0; sleep 0.1; tenths=$((tenths + 1)); done; "
                       "wait \"$opener\"");
    QProcess shell;
    shell.setProgram(QStringLiteral("/bin/sh"));
    shell.setArguments({QStringLiteral("-c"), script, QStringLiteral("sh"), opener, QString::fromUtf8(url.toEncoded()),
                        QString::number((verdictMs + 99) / 100)});
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    shell.start();
    if (!shell.waitForStarted())
        return false;
    if (!shell.waitForFinished(verdictMs + 1000)) {
        // Not expected; the opener, if any, goes on by itself.
        shell.kill();
        shell.waitForFinished();
        return true;
    }
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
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

void QtDesktop::quit() {
    QCoreApplication::quit();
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
