#include "app/Fncts.h"
#include "mainwindow/WinMain.h"

// Stand-in until this part of the game is built; replaced by the real code.

bool Fncts::VrfVerMaJ(const QString &, const QString &, const QString &, const QString &, const QString &, const QString &, const QString &, const QString &) { return false; }
void WinMain::SocketVerMaJ_Error(qint64) {}
void WinMain::SocketVerMaJ_PageReceived(const QString &, qint64, const QString &) {}
void WinMain::TimerVerMaJ_Action() {}
void WinMain::startUpdateRequest() {}
