#include "app/App.h"
#include "mainwindow/WinMain.h"

// Stand-in until this part of the game is built; replaced by the real code.

bool App::PrefsLire(const FolderItemRef &, bool) { VolSon = 80; return false; }
bool App::PrefsEcrire(const FolderItemRef &, bool) { return true; }
bool App::VerifCouleurs(bool) { return true; }
bool App::DiagSiPartEnCours(bool) { return false; }
void App::EvOpDoc(const FolderItemRef &item) { if (item) pendingDocument = item; }
void WinMain::OuvrPartie(const FolderItemRef &) {}
