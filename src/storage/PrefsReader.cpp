#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "mainwindow/WinMain.h"
#include "storage/GameFile.h"
#include "storage/StoredState.h"
#include "storage/TextFile.h"

// Reads the preferences file (preferences true) or a saved game into the program. True only when
// the whole game was read and found sound; on false the callers start a new game with whatever
// options were read. The reader reports its own failures.
bool App::PrefsLire(const FolderItemRef &file, bool preferences) {
    WinMain &w = WinMain::instance();
    GameFile::GameRecord state = StoredState::capture(*this, w);
    GameFile::applyDefaults(state, preferences, DateDuJour);

    if (file && !file->exists()) {
        // A missing file is no error: first launch, or a game file moved away.
        GameFile::verifyColours(state.coulPions, false);
        StoredState::adopt(state, *this, w);
        if (preferences)
            ReplaceWM(-1, -1);
        return false;
    }

    GameFile::ReadResult result;
    if (file) {
        if (const auto bytes = TextFile::readAll(file->path(), GameFile::MaxFileBytes))
            result = GameFile::read(*bytes, preferences, state);
        else
            GameFile::verifyColours(state.coulPions, true);
    } else {
        GameFile::verifyColours(state.coulPions, true);
    }
    StoredState::adopt(state, *this, w);
    if (result.fichierPartie)
        FichPartie =
            result.fichierPartie->isEmpty() ? FolderItemRef() : Fncts::GetFitemAbsPath(*result.fichierPartie, false);
    for (const GameFile::Notice &n : result.notices) {
        if (n.kind == GameFile::Notice::Beep)
            Fncts::Beep();
        else
            Fncts::MsgBox(n.text);
    }

    if (preferences)
        ReplaceWM(qint16(state.left), qint16(state.top));
    if (result.ok)
        return true;
    w.CoordPionsPioch.clear();
    if (preferences) {
        Fncts::BeepNbT(3);
    } else {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_ErreurLectFich(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                           1);
    }
    return false;
}

bool App::VerifCouleurs(bool check) {
    return GameFile::verifyColours(WinMain::instance().CoulPions, check);
}
