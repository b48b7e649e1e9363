/*
 * Copies the live settings and the game field by field into a GameRecord and back. A read runs
 * capture, lays defaults and the file's values over that record, then runs adopt; a write runs
 * capture alone and completes the record itself. A field that adopt writes must therefore also be
 * filled by capture, or a read that leaves it unset would replace the live value with the record's
 * initial one.
 */
#include "storage/StoredState.h"

#include "app/App.h"
#include "rules/GameState.h"

namespace StoredState {

GameFile::GameRecord capture(const App &app, const GameState &w, const QRect &content) {
    GameFile::GameRecord r;
    r.dateDerLaunch = app.DateDerLaunch;
    r.dejaDonne = app.DejaDonne;
    r.autoCheckUpdt = app.AutoCheckUpdt;
    r.volSon = app.VolSon;
    // The content area's place and size, as the window is placed again at start-up.
    r.left = content.x();
    r.top = content.y();
    r.width = content.width();
    r.height = content.height();
    r.winCtrlOpen = app.WinCtrlOpen;
    r.nbTrous = w.NbTrous;
    r.nbCouleurs = w.NbCouleurs;
    r.noNiveau = w.NoNiveau;
    r.sfx = w.Sfx;
    r.noSkin = w.NoSkin;
    r.noTypPawn = w.NoTypPawn;
    r.noCoup = w.NoCoup;
    r.gagne = w.Gagne;
    r.perdu = w.Perdu;
    r.joueurAtriche = w.JoueurAtriche;
    r.combConnue = w.CombConnue;
    r.coulPions = w.CoulPions;
    // PrefsFile::write puts newly collected places over this copy before the record goes to disk.
    r.coordPionsPioch = w.CoordPionsPioch;
    r.casesChecked = w.CasesChecked;
    r.combinaison = w.Combinaison;
    r.essai = w.Essai;
    r.essaiReponse = w.EssaiReponse;
    return r;
}

// The window's place is not copied back here: for the preferences, the reader passes left and top
// to ReplaceWM itself.
void adopt(const GameFile::GameRecord &r, App &app, GameState &w) {
    app.DateDerLaunch = r.dateDerLaunch;
    app.DejaDonne = r.dejaDonne;
    app.AutoCheckUpdt = r.autoCheckUpdt;
    app.VolSon = r.volSon;
    app.WinCtrlOpen = r.winCtrlOpen;
    w.NbTrous = r.nbTrous;
    w.NbCouleurs = r.nbCouleurs;
    w.NoNiveau = r.noNiveau;
    w.Sfx = r.sfx;
    w.NoSkin = r.noSkin;
    w.NoTypPawn = r.noTypPawn;
    w.NoCoup = r.noCoup;
    w.Gagne = r.gagne;
    w.Perdu = r.perdu;
    w.JoueurAtriche = r.joueurAtriche;
    w.CombConnue = r.combConnue;
    w.CoulPions = r.coulPions;
    w.CoordPionsPioch = r.coordPionsPioch;
    w.CasesChecked = r.casesChecked;
    w.Combinaison = r.combinaison;
    w.Essai = r.essai;
    w.EssaiReponse = r.essaiReponse;
}

} // namespace StoredState
