#include "app/Fncts.h"
#include "mainwindow/WinMain.h"
#include "windows/WindowCalls.h"

// Stand-in until this part of the game is built; replaced by the real code.
// The request is only recorded, so the start-up's daily check can be followed without a network.

bool Fncts::VrfVerMaJ(const QString &, const QString &, const QString &, const QString &, const QString &,
                      const QString &, const QString &, const QString &) {
    return false;
}
void WinMain::SocketVerMaJ_Error(qint64) {}
void WinMain::SocketVerMaJ_PageReceived(const QString &, qint64, const QString &) {}
void WinMain::TimerVerMaJ_Action() {}
void WinMain::startUpdateRequest() {
    WindowCalls::record(QStringLiteral("startUpdateRequest"));
}
