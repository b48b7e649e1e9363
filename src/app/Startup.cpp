// Start-up order of the program. The main window is created last: its open event reads the
// preferences, which needs the files' encoding that the application's open event sets.
#include "app/Startup.h"

#include "app/App.h"
#include "app/Settings.h"
#include "mainwindow/Menubar1.h"
#include "mainwindow/WinMain.h"
#include "platform/Platform.h"
#include "storage/FileTypes.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>

namespace Startup {

void PrepareApplication() {
    // Fractional screen scales are used as they are, so the board is not rounded up or down.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QStringList DocumentArguments(const QStringList &arguments) {
    // The first argument is the program itself; Qt has already taken its own options out.
    QStringList documents = arguments.mid(1);
    documents.removeAll(QString());
    return documents;
}

void StartProgram(const QStringList &documents, const std::function<void()> &makeMainWindow) {
    FileTypes::Initialize();

    App &app = App::instance();
    QCoreApplication::setApplicationName(QString::fromLatin1(Settings::ProgramName));
    QCoreApplication::setApplicationVersion(App::ShortVersion());
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(Settings::ProgramName));
    // The one menu bar exists from here on; the main window shows it.
    Menubar1();

    app.Event_Open();

    // During start-up a document is only kept; the end of the main window's open event opens it.
    for (const QString &path : documents)
        app.Event_OpenDocument(FolderItem::fromPath(path));

    if (makeMainWindow)
        makeMainWindow();
    else
        WinMain::instance();
}

namespace {
void report(const QString &line) {
    std::fprintf(stdout, "tessarin: %s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

std::unique_ptr<OneShotTimer> QuitHookFromEnvironment() {
    bool ok = false;
    const int delay = qEnvironmentVariableIntValue("TESSARIN_QUIT_AFTER_MS", &ok);
    if (!ok)
        return nullptr;
    std::unique_ptr<OneShotTimer> timer = Platform::clock().createTimer();
    OneShotTimer *t = timer.get();
    timer->setPeriod(qMax(1, delay));
    timer->setAction([t, shownReported = false]() mutable {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            const auto *box = qobject_cast<QMessageBox *>(modal);
            report(QStringLiteral("closing dialog: ") + (box ? box->text() : modal->windowTitle()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (WinMain *w = WinMain::existing(); w && w->isVisible()) {
            if (!shownReported)
                report(QStringLiteral("main window shown: ") + w->windowTitle());
            shownReported = true;
            report(QStringLiteral("asking the main window to close"));
            w->close();
        }
        // Asked again until the program has gone: a busy program refuses the first request.
        t->setPeriod(100);
        t->start();
    });
    timer->start();
    return timer;
}

} // namespace Startup
