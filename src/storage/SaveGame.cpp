#include "storage/SaveGame.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "app/Settings.h"
#include "rules/GameState.h"
#include "storage/FileTypes.h"

#include <QFileInfo>

namespace SaveGame {

bool saveAs(App &app, GameState &game, const WindowPlaces &window, const FolderItemRef &file) {
    if (!file)
        return false;
    // The old file stays until the new one is complete, so nothing is deleted first; but a target
    // that can never be replaced (a folder, a FIFO or a device, a read-only file) is refused
    // before anything is written.
    const QFileInfo target(file->path());
    if (file->exists() && (!target.isFile() || !target.isWritable())) {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Annuler(), QString(),
                           QString(), 1);
        return false;
    }
    if (!app.PrefsEcrire(file, false, game, window))
        return false;
    app.FichPartie = Fncts::MemeItem(file);
    game.DebCoup = game.NoCoup;
    return true;
}

bool askToSave(App &app, GameState &game, const WindowPlaces &window, bool unsaved) {
    if (!unsaved)
        return false;
    Fncts::Beep();
    const int answer = Fncts::MyDialogBox(Localisation::Txt_EnrPartieEnCours(), QString(), Localisation::Btn_Enreg(),
                                          Localisation::Btn_Annuler(), Localisation::Btn_NePasEnreg(), 0);
    if (answer == 2)
        return true;
    if (answer != 1)
        return false; // "Ne pas enregistrer", or the box closed without a button
    const FolderItemRef file =
        Fncts::MyDialogSave(app.FichPartie, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(),
                            QString::fromLatin1(Settings::DefaultGameFileName));
    if (!file)
        return true;
    return !saveAs(app, game, window, file);
}

void openHandedOver(App &app, const FolderItemRef &item) {
    if (item)
        app.pendingDocument = item;
    if (!app.initProg)
        return;
    // The document is taken out of the pending slot before any question is asked, so one handed
    // over while that question is up is refused on its own and cannot cancel this opening.
    const FolderItemRef doc = app.pendingDocument;
    app.pendingDocument.reset();
    if (!doc)
        return;
    if (!Fncts::DrapMenu) {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_OpEnCours(), QString(), Localisation::Btn_Ok(), QString(), QString(), 0);
        return;
    }
    if (Fncts::Extension_f(doc).compare(FileTypes::MonApp().extensions, Qt::CaseInsensitive) != 0) {
        Fncts::Beep();
        return;
    }
    MainWindowLink *window = App::mainWindow();
    if (!window)
        return;
    GameState &game = window->game();
    if (app.DiagSiPartEnCours(game.DebCoup != game.NoCoup, game, window->windowPlaces()))
        return;
    window->OuvrPartie(doc);
}

} // namespace SaveGame
