// Menu command handlers. Each acts only while its own item is enabled, and reports the
// command as handled on every path.
#include "mainwindow/WinMain.h"

#include <QAction>

namespace {
bool enabled(const QAction *item) {
    return item && item->isEnabled();
}
} // namespace

// Stand-in until this part of the game is built; replaced by the real code.

bool WinMain::FichierNouvellePartie_Action() {
    if (!enabled(FichierNouvellePartie()))
        return true;
    return true;
}
bool WinMain::AppleApropos_Action() {
    if (!enabled(AppleApropos()))
        return true;
    return true;
}
bool WinMain::AideAide_Action() {
    if (!enabled(AideAide()))
        return true;
    return true;
}
bool WinMain::OptionsControle_Action() {
    if (!enabled(OptionsControle()))
        return true;
    return true;
}
bool WinMain::OptionsVoirComb_Action() {
    if (!enabled(OptionsVoirComb()))
        return true;
    return true;
}
bool WinMain::EditCopiEss_Action() {
    if (!enabled(EditCopiEss()))
        return true;
    return true;
}
bool WinMain::OptionsSfx_Action() {
    if (!enabled(OptionsSfx()))
        return true;
    return true;
}
bool WinMain::FichierEnregistrerPartie_Action() {
    if (!enabled(FichierEnregistrerPartie()))
        return true;
    return true;
}
bool WinMain::FichierOuvrirPartie_Action() {
    if (!enabled(FichierOuvrirPartie()))
        return true;
    return true;
}
bool WinMain::AppleVMaJ_Action() {
    if (!enabled(AppleVMaJ()))
        return true;
    // The answer is judged later, in the reporting mode of that moment, which this leaves alone.
    startUpdateRequest();
    return true;
}
bool WinMain::EditEffEss_Action() {
    if (!enabled(EditEffEss()))
        return true;
    return true;
}
bool WinMain::FichierNouvPartEssai_Action() {
    if (!enabled(FichierNouvPartEssai()))
        return true;
    return true;
}
bool WinMain::ApplePrefs_Action() {
    if (!enabled(ApplePrefs()))
        return true;
    return true;
}
bool WinMain::AppleDon_Action() {
    if (!enabled(AppleDon()))
        return true;
    return true;
}
bool WinMain::OptionsPlateau_Action(qint64 index) {
    if (!enabled(OptionsPlateau(index)))
        return true;
    return true;
}
bool WinMain::OptionsNbC_Action(qint64 index) {
    if (!enabled(OptionsNbC(index)))
        return true;
    return true;
}
bool WinMain::OptionsNiveau_Action(qint64 index) {
    if (!enabled(OptionsNiveau(index)))
        return true;
    return true;
}
bool WinMain::OptionsSkin_Action(qint64 index) {
    if (!enabled(OptionsSkin(index)))
        return true;
    return true;
}
bool WinMain::OptionsPawn_Action(qint64 index) {
    if (!enabled(OptionsPawn(index)))
        return true;
    return true;
}
