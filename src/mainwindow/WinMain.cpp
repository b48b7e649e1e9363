#include "mainwindow/WinMain.h"
#include "board/DragCanvas.h"
#include <QLabel>

// Stand-in until this part of the game is built; replaced by the real code.

namespace { WinMain *gWinMain = nullptr; }
WinMain &WinMain::instance() { if (!gWinMain) { gWinMain = new WinMain; gWinMain->Event_Open(); } return *gWinMain; }
WinMain *WinMain::existing() { return gWinMain; }
void WinMain::destroyInstance() { delete gWinMain; gWinMain = nullptr; }
WinMain::WinMain() { mCanvas = new DragCanvas(this); }
WinMain::~WinMain() { if (gWinMain == this) gWinMain = nullptr; }
QLabel *WinMain::LabBlockUI(qint64 index) const { return mLabBlockUI.value(index); }
void WinMain::Layout() {}
void WinMain::CreateControls() {}
void WinMain::CreateControls0() {}
void WinMain::CanvPlateau_Open(DragCanvas *) {}
