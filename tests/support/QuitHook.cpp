#include "support/QuitHook.h"

#include "app/Resources.h"
#include "mainwindow/WinMain.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace QuitHook {
namespace {
void report(const QString &line) {
    std::fprintf(stdout, "tessarin: %s\n", qPrintable(line));
    std::fflush(stdout);
}
} // namespace

std::unique_ptr<OneShotTimer> fromEnvironment() {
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
            // A window of the program's own is closed with its default button, a box with Escape.
            QPushButton *byDefault = nullptr;
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->isDefault() && button->isVisible())
                    byDefault = button;
            if (!box && byDefault)
                byDefault->click();
            else if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        } else if (WinMain *w = WinMain::existing(); w && w->isVisible()) {
            if (!shownReported) {
                report(QStringLiteral("main window shown: ") + w->windowTitle());
                // Where the pictures came from, and whether they did: an installed copy must find
                // its own without a build tree around.
                report(QStringLiteral("resources: ") + Platform::desktop().resourcesFolder());
                report(QStringLiteral("program icon: ") +
                       (Resources::IconApp_128() ? QStringLiteral("loaded") : QStringLiteral("missing")));
            }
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

} // namespace QuitHook
