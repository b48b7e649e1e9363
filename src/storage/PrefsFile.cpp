#include "storage/PrefsFile.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "platform/Platform.h"
#include "rules/GameFile.h"
#include "rules/GameState.h"
#include "storage/StoredState.h"
#include "storage/TextFile.h"

namespace PrefsFile {

bool read(const FolderItemRef &file, bool preferences, App &app, GameState &game) {
    // The reader never keeps the window's place it starts from: the preferences' defaults replace
    // it, and a saved game's place is not used.
    GameFile::GameRecord state = StoredState::capture(app, game, QRect());
    GameFile::applyDefaults(state, preferences, app.DateDuJour);

    if (preferences && file && !file->exists()) {
        // A missing preferences file is no error: it is the first launch. A saved game the player
        // asked for that is not there is read as a file that cannot be read.
        GameFile::verifyColours(state.coulPions, false);
        StoredState::adopt(state, app, game);
        app.ReplaceWM(-1, -1);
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
    StoredState::adopt(state, app, game);
    if (result.fichierPartie)
        app.FichPartie =
            result.fichierPartie->isEmpty() ? FolderItemRef() : Fncts::GetFitemAbsPath(*result.fichierPartie, false);
    for (const GameFile::Notice &n : result.notices) {
        if (n.kind == GameFile::Notice::Beep)
            Fncts::Beep();
        else
            Fncts::MsgBox(n.text);
    }

    if (preferences)
        app.ReplaceWM(qint16(state.left), qint16(state.top));
    if (result.ok)
        return true;
    game.CoordPionsPioch.clear();
    if (preferences) {
        Fncts::BeepNbT(3);
    } else {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_ErreurLectFich(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                           1);
    }
    return false;
}

bool write(const FolderItemRef &file, bool preferences, App &app, GameState &game, const WindowPlaces &window) {
    // Without a file nothing is written, and nothing is reported as written.
    if (!file)
        return false;
    GameFile::GameRecord record = StoredState::capture(app, game, window.content);
    // Where the platform never tells the window its place (Qt then says 0,0), the place read at
    // start-up is kept, so that a session there does not cost the player the place kept for the
    // others. The size is the window's own.
    if (!Platform::desktop().reportsWindowPlaces()) {
        record.left = app.StoredPlace.x();
        record.top = app.StoredPlace.y();
    }
    record.dateLaunch = GameFile::dateText(app.DateDuJour);
    record.fichierPartie =
        Fncts::PasNil_Existe_Alias(app.FichPartie, false) ? Fncts::AbsPath_f(app.FichPartie, true) : QString();
    capturePickArea(game, window.pickArea);
    record.coordPionsPioch = game.CoordPionsPioch;
    game.CoordPionsPioch.clear();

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

void capturePickArea(GameState &game, const QStringList &places) {
    // Strings left over by a consumer that did not empty them must never mix with new places.
    if (!game.CoordPionsPioch.isEmpty()) {
        Fncts::Beep();
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, CreerCoordPionsPioch\n"
                                     "UBound(CoordPionsPioch) should be -1 and not %1")
                          .arg(game.CoordPionsPioch.size() - 1));
        game.CoordPionsPioch.clear();
    }
    game.CoordPionsPioch.append(places);
}

} // namespace PrefsFile
