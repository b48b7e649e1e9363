// Menu command handlers. Each acts only while its own item is enabled, and reports the
// command as handled on every path.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "board/DragCanvas.h"
#include "rules/FileTypes.h"
#include "storage/SaveGame.h"
#include "windows/WinInfos.h"
#include "windows/WinNouvPart.h"
#include "windows/WinPrefs.h"
#include "windows/wControle.h"

#include <QAction>
#include <QUrl>

namespace {
bool enabled(const QAction *item) {
    return item && item->isEnabled();
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Game commands

bool WinMain::askToSaveFirst() {
    return App::instance().DiagSiPartEnCours(NoCoup != DebCoup, *this, windowPlaces());
}

bool WinMain::FichierNouvellePartie_Action() {
    if (!enabled(FichierNouvellePartie()) || askToSaveFirst())
        return true;
    WinNouvPart::instance().ShowModal();
    if (!ReponseAlerte)
        return true;
    MajMenuOptions();
    mTurn.startNewGame();
    return true;
}

bool WinMain::newGameWithOption(const QString &family, qint64 index, std::span<const qint16> values, qint16 &option) {
    // An index outside the family (no such item) is judged by the idle flag the items follow.
    const QAction *item = menuItem(family, int(index));
    if ((item ? !item->isEnabled() : !Fncts::DrapMenu) || askToSaveFirst())
        return true;
    for (int i = 0; i < int(values.size()); ++i)
        if (QAction *item = menuItem(family, i))
            item->setChecked(i == index);
    if (index >= 0 && index < qint64(values.size()))
        option = values[size_t(index)];
    else
        Fncts::Beep();
    mTurn.startNewGame();
    return true;
}

bool WinMain::OptionsPlateau_Action(qint64 index) {
    return newGameWithOption(QStringLiteral("OptionsPlateau"), index, Game::BoardChoices, NbTrous);
}

bool WinMain::OptionsNbC_Action(qint64 index) {
    return newGameWithOption(QStringLiteral("OptionsNbC"), index, Game::ColourChoices, NbCouleurs);
}

bool WinMain::OptionsNiveau_Action(qint64 index) {
    return newGameWithOption(QStringLiteral("OptionsNiveau"), index, Game::LevelChoices, NoNiveau);
}

bool WinMain::FichierNouvPartEssai_Action() {
    if (!enabled(FichierNouvPartEssai()))
        return true;
    qint16 mode = 2; // a finished game keeps its secret
    if (!over()) {
        if (!AffichageReponsA(false, true, false)) {
            Fncts::Beep();
            const QString text = Localisation::Txt_CombinNonValide();
            const QAction *level = OptionsNiveau(NoNiveau);
            Fncts::MyDialogBox(Fncts::FracTexte(text, 1) + (level ? level->text() : QString()) +
                                   Fncts::FracTexte(text, 2),
                               QString(), Localisation::Btn_Ok(), QString(), QString(), 0);
            return true;
        }
        mode = 1; // the current try becomes the secret
    }
    if (askToSaveFirst())
        return true;
    Initialisation(true, mode);
    DebCoup = NoCoup;
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    CanvPlateau()->DeplacerCapotA(false, true);
    return true;
}

bool WinMain::FichierOuvrirPartie_Action() {
    if (!enabled(FichierOuvrirPartie()) || askToSaveFirst())
        return true;
    const FolderItemRef file =
        Fncts::MyDialogLoad(App::instance().FichPartie, Localisation::Txt_SelectFichier(), FileTypes::MonApp());
    if (file)
        OuvrPartie(file);
    return true;
}

bool WinMain::FichierEnregistrerPartie_Action() {
    if (!enabled(FichierEnregistrerPartie()))
        return true;
    App &app = App::instance();
    const FolderItemRef file =
        Fncts::MyDialogSave(app.FichPartie, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(),
                            QString::fromLatin1(Settings::DefaultGameFileName));
    // The old file stays until the new one is complete (the writer replaces it in one step).
    if (file)
        SaveGame::saveAs(app, *this, windowPlaces(), file);
    return true;
}

bool WinMain::EditEffEss_Action() {
    if (!enabled(EditEffEss()))
        return true;
    if (over()) {
        if (Sfx)
            Fncts::PlayT(Resources::Pouet());
        return true;
    }
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    EffEssEnCoursA();
    return true;
}

bool WinMain::EditCopiEss_Action() {
    if (!enabled(EditCopiEss()))
        return true;
    // The copy refuses itself on a finished game, on row 0 or after an empty row.
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    CopieEssai(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Option commands

bool WinMain::OptionsSfx_Action() {
    if (!enabled(OptionsSfx()))
        return true;
    Sfx = !Sfx;
    OptionsSfx()->setChecked(Sfx);
    return true;
}

bool WinMain::OptionsSkin_Action(qint64 index) {
    if (!enabled(OptionsSkin(index)) || index == NoSkin)
        return true;
    if (Sfx)
        Fncts::PlayT(Resources::Zoum());
    NoSkin = qint16(index);
    ChargerSkin();
    CanvPlateau()->RafraichBuffer(true);
    return true;
}

bool WinMain::OptionsPawn_Action(qint64 index) {
    if (!enabled(OptionsPawn(index)) || index == NoTypPawn)
        return true;
    if (Sfx)
        Fncts::PlayT(Resources::Zoum());
    NoTypPawn = qint16(index);
    for (int i = 0; i < Game::PawnSets; ++i)
        if (QAction *item = OptionsPawn(i))
            item->setChecked(i == NoTypPawn);
    // The same game with the new pictures; the pick-area pegs stay where the player left them.
    Initialisation(false, 3);
    return true;
}

bool WinMain::OptionsControle_Action() {
    if (!enabled(OptionsControle()))
        return true;
    App &app = App::instance();
    app.WinCtrlOpen = !app.WinCtrlOpen;
    // The window's opening and closing tick and untick the item.
    if (app.WinCtrlOpen)
        wControle::instance().Show();
    else if (wControle *ctrl = wControle::existing())
        ctrl->Close();
    return true;
}

bool WinMain::OptionsVoirComb_Action() {
    if (!enabled(OptionsVoirComb()))
        return true;
    if (over()) {
        if (Sfx)
            Fncts::PlayT(Resources::Pouet());
        return true;
    }
    Fncts::Beep();
    const int answer = Fncts::MyDialogBox(Localisation::Txt_AbPartieEnCours(), QString(), Localisation::Btn_Annuler(),
                                          Localisation::Menu_OptVoirComb(), QString(), 0);
    if (answer != 2)
        return true;
    // The row as it stands is scored as the last try, and the game is lost.
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    AffichageReponsA(true, false, true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Help commands

bool WinMain::AppleApropos_Action() {
    if (enabled(AppleApropos()))
        WinInfos::instance().ShowModal();
    return true;
}

bool WinMain::AideAide_Action() {
    if (!enabled(AideAide()))
        return true;
    const QString text = Localisation::Txt_AideNonDispo();
    const QString message = Fncts::FracTexte(text, 1) + QString::fromLatin1(Settings::ProgramName) +
                            Fncts::FracTexte(text, 2) + Localisation::Menu_AppleApropos() + Fncts::FracTexte(text, 3) +
                            Fncts::TypeCompil() + Fncts::FracTexte(text, 4);
    const int answer = Fncts::MyDialogBox(message, QString(), Localisation::Btn_LireAbout(), Localisation::Btn_Fermer(),
                                          Localisation::Btn_FAQ(), 0);
    if (answer == 1)
        WinInfos::instance().ShowModal();
    else if (answer == 3)
        Fncts::OuvrirUrl(QUrl(QString::fromLatin1(Settings::FaqPageUrl)));
    return true;
}

bool WinMain::ApplePrefs_Action() {
    if (enabled(ApplePrefs()))
        WinPrefs::instance().ShowModal();
    return true;
}

bool WinMain::AppleDon_Action() {
    if (!enabled(AppleDon()))
        return true;
    // Recorded before the page opens, whether it opens or not.
    App::instance().DejaDonne = true;
    Fncts::OuvrirUrl(QUrl(QString::fromLatin1(Settings::DonationPageUrl)));
    return true;
}

bool WinMain::AppleVMaJ_Action() {
    if (!enabled(AppleVMaJ()))
        return true;
    // The answer is judged later, in the reporting mode of that moment, which this leaves alone.
    startUpdateRequest();
    return true;
}
