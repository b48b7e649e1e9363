#include "storage/SaveGame.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "mainwindow/WinMain.h"
#include "storage/FileTypes.h"

#include <QFileInfo>

namespace SaveGame {

bool saveAs(const FolderItemRef &file) {
    if (!file)
        return false;
    // The old file stays until the new one is complete, so nothing is deleted first; but a target
    // that can never be replaced is refused before anything is written.
    const QFileInfo target(file->path());
    if (file->exists() && (file->isFolder() || !target.isWritable())) {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_Rempl_Imposs(), QString(), Localisation::Btn_Annuler(), QString(),
                           QString(), 1);
        return false;
    }
    App &app = App::instance();
    if (!app.PrefsEcrire(file, false))
        return false;
    app.FichPartie = Fncts::MemeItem(file);
    WinMain &w = WinMain::instance();
    w.DebCoup = w.NoCoup;
    return true;
}

} // namespace SaveGame

// Offers to save the game in progress before a command replaces it. True: the caller stops.
bool App::DiagSiPartEnCours(bool unsaved) {
    if (!unsaved)
        return false;
    Fncts::Beep();
    const int answer = Fncts::MyDialogBox(Localisation::Txt_EnrPartieEnCours(), QString(), Localisation::Btn_Enreg(),
                                          Localisation::Btn_Annuler(), Localisation::Btn_NePasEnreg(), 0);
    if (answer == 2)
        return true;
    if (answer != 1)
        return false; // "Ne pas enregistrer", or the box closed without a button
    const FolderItemRef file = Fncts::MyDialogSave(FichPartie, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(),
                                                   QString::fromLatin1(SaveGame::DefaultName));
    if (!file)
        return true;
    return !SaveGame::saveAs(file);
}

// A document handed over by the system: kept during start-up, opened once start-up is over.
void App::EvOpDoc(const FolderItemRef &item) {
    if (item)
        pendingDocument = item;
    if (!initProg)
        return;
    // The document is taken out of the pending slot before any question is asked, so one handed
    // over while that question is up is refused on its own and cannot cancel this opening.
    const FolderItemRef doc = pendingDocument;
    pendingDocument.reset();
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
    WinMain &w = WinMain::instance();
    if (DiagSiPartEnCours(w.DebCoup != w.NoCoup))
        return;
    w.OuvrPartie(doc);
}

// Opens a saved game and rebuilds the board from it; a file that cannot be read gives a new game
// with the options as the reader left them.
void WinMain::OuvrPartie(const FolderItemRef &file) {
    App &app = App::instance();
    const bool ok = app.PrefsLire(file, false);
    MajMenuOptions();
    if (ok)
        app.FichPartie = Fncts::MemeItem(file);
    Initialisation(!ok, 0);
    DebCoup = NoCoup;
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    if (ok) {
        if (Sfx)
            Fncts::PlayT(Resources::Diapo());
        // Hold the board for one second; step 13 gives it back.
        ThrNo = 13;
        TimerDoEv().setPeriod(1000);
        TimerDoEv().start();
    } else {
        CanvPlateau()->VibrerCapotA(true);
    }
}
