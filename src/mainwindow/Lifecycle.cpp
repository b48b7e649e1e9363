#include "mainwindow/WinMain.h"
#include <QCloseEvent>

// Stand-in until this part of the game is built; replaced by the real code.

bool WinMain::Event_KeyDown(const QString &) { return false; }
void WinMain::Event_Open() {}
bool WinMain::Event_CancelClose(bool) { return false; }
void WinMain::Event_Moved() {}
void WinMain::TimerQuit_Action() {}
void WinMain::closeEvent(QCloseEvent *event) { event->accept(); }
void WinMain::keyPressEvent(QKeyEvent *event) { QMainWindow::keyPressEvent(event); }
void WinMain::moveEvent(QMoveEvent *event) { QMainWindow::moveEvent(event); }
void WinMain::resizeEvent(QResizeEvent *event) { QMainWindow::resizeEvent(event); }
