#include "mainwindow/WinMain.h"

#include <QLabel>

// Stand-in until this part of the game is built; replaced by the real code.

void WinMain::LabBlockUI_Open(QLabel *) {}
bool WinMain::LabBlockUI_MouseDown(QLabel *, qint64, qint64) { return false; }
