#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "mainwindow/WinMain.h"
#include "storage/GameFile.h"
#include "storage/StoredState.h"
#include "storage/TextFile.h"

// Writes the preferences file (preferences true) or a saved game: the whole text is built in
// memory, then the file is replaced in one step. Returns true only when the file was written.
bool App::PrefsEcrire(const FolderItemRef &file, bool preferences) {
    // Without a file nothing is written, and nothing is reported as written.
    if (!file)
        return false;
    WinMain &w = WinMain::instance();
    GameFile::GameRecord record = StoredState::capture(*this, w);
    record.dateLaunch = GameFile::dateText(DateDuJour);
    record.fichierPartie =
        Fncts::PasNil_Existe_Alias(FichPartie, false) ? Fncts::AbsPath_f(FichPartie, true) : QString();
    CreerCoordPionsPioch();
    record.coordPionsPioch = w.CoordPionsPioch;
    w.CoordPionsPioch.clear();

    if (TextFile::writeAtomically(file->path(), GameFile::write(record)))
        return true;
    if (preferences)
        Fncts::BeepNbT(3);
    else
        Fncts::Beep();
    Fncts::MyDialogBox(Localisation::Txt_ErreurEcritFich(), QString(), Localisation::Btn_Ok(), QString(), QString(), 1);
    // A failed write is reported as such, also for the preferences file (the quit ignores it).
    return false;
}
