// The main window's side of the update check: the socket's answers and the timer that waits for
// an idle board before the verdict.
#include "mainwindow/WinMain.h"

#include "app/StandIn.h"

// Stand-in until the update check is built; replaced by the real code. No request is sent.
void WinMain::SocketVerMaJ_Error(qint64) {}
void WinMain::SocketVerMaJ_PageReceived(const QString &, qint64, const QString &) {}
void WinMain::TimerVerMaJ_Action() {}
void WinMain::startUpdateRequest() {
    qCDebug(lcStandIn, "startUpdateRequest");
}
