#include "storage/SaveGame.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "app/Settings.h"
#include "rules/FileTypes.h"
#include "rules/GameState.h"
#include "storage/PrefsFile.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <utility>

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
    if (!PrefsFile::write(file, false, app, game, window))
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
    // One document is handled at a time. One handed over while an earlier one is under its busy
    // box, its save question or its opening only becomes the pending document, the latest: the
    // call already running takes it from there. A burst of launches so brings one box at most and
    // opens the last document, instead of a box nested in the previous one for each launch.
    static bool handling = false;
    if (handling)
        return;
    const QScopedValueRollback<bool> handlingNow(handling, true);
    const auto takePending = [&app] { return std::exchange(app.pendingDocument, nullptr); };
    bool boxShown = false;
    bool asked = false; // whether the game in progress has been offered for saving
    FolderItemRef doc = takePending();
    while (doc) {
        if (!Fncts::DrapMenu) {
            // The busy box refuses this document. One handed over while the box was up is tried
            // once it is closed; when the game is still busy then, it is refused with no new box.
            if (boxShown)
                return;
            boxShown = true;
            Fncts::Beep();
            Fncts::MyDialogBox(Localisation::Txt_OpEnCours(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                               0);
            doc = takePending();
            continue;
        }
        if (Fncts::Extension_f(doc).compare(FileTypes::MonApp().extensions, Qt::CaseInsensitive) != 0) {
            Fncts::Beep();
            doc = takePending();
            continue;
        }
        MainWindowLink *window = App::mainWindow();
        if (!window)
            return;
        if (!asked) {
            asked = true;
            GameState &game = window->game();
            if (askToSave(app, game, window->windowPlaces(), game.DebCoup != game.NoCoup)) {
                app.pendingDocument.reset();
                return;
            }
            // Handed over while the question was up: the latest document opens instead.
            if (FolderItemRef later = takePending()) {
                doc = later;
                continue;
            }
        }
        window->OuvrPartie(doc);
        // The game opened is the one in progress now; one handed over meanwhile meets it busy.
        asked = false;
        doc = takePending();
    }
}

} // namespace SaveGame
