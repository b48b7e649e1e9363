#include "mainwindow/WinMain.h"
#include "mainwindow/Menubar1.h"
#include <QAction>
#include <QMenuBar>

// Stand-in until this part of the game is built; replaced by the real code.

QMenuBar *Menubar1() { return nullptr; }
void Menubar1ResetForTests() {}
QAction *OptionsControle() { return nullptr; }
QAction *WinMain::menuItem(const QString &, int) const { return nullptr; }
QAction *WinMain::AideMenu() const { return nullptr; }
QAction *WinMain::AideAide() const { return nullptr; }
QAction *WinMain::Options() const { return nullptr; }
QAction *WinMain::OptionsVoirComb() const { return nullptr; }
QAction *WinMain::OptionsControle() const { return nullptr; }
QAction *WinMain::OptionPawn() const { return nullptr; }
QAction *WinMain::OptionSkin() const { return nullptr; }
QAction *WinMain::OptionsSfx() const { return nullptr; }
QAction *WinMain::OptionNiveau() const { return nullptr; }
QAction *WinMain::OptionNbCouleurs() const { return nullptr; }
QAction *WinMain::OptionPlateau() const { return nullptr; }
QAction *WinMain::Edition() const { return nullptr; }
QAction *WinMain::ApplePrefs() const { return nullptr; }
QAction *WinMain::AppleDon() const { return nullptr; }
QAction *WinMain::AppleVMaJ() const { return nullptr; }
QAction *WinMain::AppleApropos() const { return nullptr; }
QAction *WinMain::EditCopiEss() const { return nullptr; }
QAction *WinMain::EditEffEss() const { return nullptr; }
QAction *WinMain::Fichier() const { return nullptr; }
QAction *WinMain::FichierQuitter() const { return nullptr; }
QAction *WinMain::FichierEnregistrerPartie() const { return nullptr; }
QAction *WinMain::FichierOuvrirPartie() const { return nullptr; }
QAction *WinMain::FichierNouvPartEssai() const { return nullptr; }
QAction *WinMain::FichierNouvellePartie() const { return nullptr; }
QAction *WinMain::OptionsPawn(qint64) const { return nullptr; }
QAction *WinMain::OptionsSkin(qint64) const { return nullptr; }
QAction *WinMain::OptionsNiveau(qint64) const { return nullptr; }
QAction *WinMain::OptionsNbC(qint64) const { return nullptr; }
QAction *WinMain::OptionsPlateau(qint64) const { return nullptr; }
void WinMain::AddMenuHandlers() {}
void WinMain::Event_EnableMenuItems() {}
void WinMain::buildMenuBar() {}
