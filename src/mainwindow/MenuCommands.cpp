#include "mainwindow/WinMain.h"

// Stand-in until this part of the game is built; replaced by the real code.

bool WinMain::FichierNouvellePartie_Action() { return true; }
bool WinMain::AppleApropos_Action() { return true; }
bool WinMain::AideAide_Action() { return true; }
bool WinMain::OptionsControle_Action() { return true; }
bool WinMain::OptionsVoirComb_Action() { return true; }
bool WinMain::EditCopiEss_Action() { return true; }
bool WinMain::OptionsSfx_Action() { return true; }
bool WinMain::FichierEnregistrerPartie_Action() { return true; }
bool WinMain::FichierOuvrirPartie_Action() { return true; }
bool WinMain::AppleVMaJ_Action() { return true; }
bool WinMain::EditEffEss_Action() { return true; }
bool WinMain::FichierNouvPartEssai_Action() { return true; }
bool WinMain::ApplePrefs_Action() { return true; }
bool WinMain::AppleDon_Action() { return true; }
bool WinMain::OptionsPlateau_Action(qint64) { return true; }
bool WinMain::OptionsNbC_Action(qint64) { return true; }
bool WinMain::OptionsNiveau_Action(qint64) { return true; }
bool WinMain::OptionsSkin_Action(qint64) { return true; }
bool WinMain::OptionsPawn_Action(qint64) { return true; }
