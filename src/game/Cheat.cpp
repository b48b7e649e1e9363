#include "mainwindow/WinMain.h"

// Stand-in until this part of the game is built; replaced by the real code.

void WinMain::JoueurTriche(bool) {}
