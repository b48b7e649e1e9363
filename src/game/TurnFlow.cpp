#include "mainwindow/WinMain.h"

// Stand-in until this part of the game is built; replaced by the real code.

void WinMain::TimerDoEv_Action() {}
void WinMain::EnableMenuBoutons() {}
bool WinMain::AffichageReponsA(bool, bool, bool) { return false; }
void WinMain::AffichageReponsB(bool, bool, bool, qint16) {}
void WinMain::AffichageReponsC(bool, bool, bool, qint16) {}
void WinMain::TestFinDePartiA(bool) {}
void WinMain::TestFinDePartiB() {}
void WinMain::BtnValider() {}
void WinMain::BtnEffacer() {}
void WinMain::EffEssEnCoursA() {}
void WinMain::EffEssEnCoursB() {}
void WinMain::EffEssEnCoursC() {}
void WinMain::CopieEssai(bool) {}
