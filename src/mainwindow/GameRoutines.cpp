// The main window's game routines: the names of the turn flow and the board set-up, kept here as
// entry points (the work is in game/), the option ticks of the menu, the opening of a saved game,
// and what the board and the game ask of their owner.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/BoardSetup.h"
#include "windows/wControle.h"

#include <QAction>

// ---------------------------------------------------------------------------------------------
// Turn flow

void WinMain::TimerDoEv_Action() {
    mTurn.TimerDoEv_Action();
}

void WinMain::EnableMenuBoutons() {
    Event_EnableMenuItems();
}

bool WinMain::AffichageReponsA(bool Valider, bool VoirCtrl, bool Abandon) {
    return mTurn.AffichageReponsA(Valider, VoirCtrl, Abandon);
}

void WinMain::TestFinDePartiA(bool Abandon) {
    mTurn.TestFinDePartiA(Abandon);
}

void WinMain::BtnValider() {
    mTurn.BtnValider();
}

void WinMain::BtnEffacer() {
    mTurn.BtnEffacer();
}

void WinMain::EffEssEnCoursA() {
    mTurn.EffEssEnCoursA();
}

void WinMain::CopieEssai(bool RafraichCtrl) {
    mTurn.CopieEssai(RafraichCtrl);
}

void WinMain::JoueurTriche(bool Restaurer) {
    mTurn.JoueurTriche(Restaurer);
}

// ---------------------------------------------------------------------------------------------
// Board set-up and the option ticks

void WinMain::Initialisation(bool NouvPartie, qint16 TireComb) {
    BoardSetup::Initialisation(*this, mTurn, NouvPartie, TireComb);
}

namespace {
void tick(QAction *item, bool on) {
    if (item)
        item->setChecked(on);
}
} // namespace

void WinMain::MajMenuOptions() {
    const int board = BoardSetup::boardItem(*this);
    for (int i = 0; i < int(Game::BoardChoices.size()); ++i)
        tick(OptionsPlateau(i), i == board);

    const int colours = BoardSetup::colourItem(*this);
    for (int i = 0; i < int(Game::ColourChoices.size()); ++i)
        tick(OptionsNbC(i), i == colours);

    BoardSetup::checkLevel(*this);
    for (int i = 0; i < int(Game::LevelChoices.size()); ++i)
        tick(OptionsNiveau(i), i == NoNiveau);

    tick(OptionsSfx(), Sfx);

    ChargerSkin();

    BoardSetup::checkPawnSet(*this);
    for (int i = 0; i < Game::PawnSets; ++i)
        tick(OptionsPawn(i), i == NoTypPawn);

    // The control window is the start-up's business until start-up has finished.
    if (App::instance().initProg) {
        const QAction *item = OptionsControle();
        const bool ticked = item && item->isChecked();
        if (App::instance().WinCtrlOpen && !ticked) {
            wControle::instance().Show();
        } else if (!App::instance().WinCtrlOpen && ticked) {
            if (wControle *ctrl = wControle::existing())
                ctrl->Close();
        }
    }
}

void WinMain::ChargerSkin() {
    // An unknown skin keeps the finish shown (after its box).
    if (const auto backdrop = BoardSetup::skinBackdrop(NoSkin))
        mCanvas->Backdrop = *backdrop;
    for (int i = 0; i < Game::Finishes; ++i)
        tick(OptionsSkin(i), i == NoSkin);
}

// ---------------------------------------------------------------------------------------------
// Opening a saved game

void WinMain::OuvrPartie(const FolderItemRef &file) {
    App &app = App::instance();
    const bool ok = app.PrefsLire(file, false, *this);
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
        armStep(Step::Hold, StepWait::Hold);
    } else {
        CanvPlateau()->VibrerCapotA(true);
    }
}

// ---------------------------------------------------------------------------------------------
// What the board and the game ask of their owner

Gesture::Outcome WinMain::gesture(const Gesture::Input &gesture) {
    return mTurn.gesture(gesture);
}

void WinMain::gestureShown(const Gesture::Outcome &outcome) {
    mTurn.gestureShown(outcome);
}

void WinMain::testModeEnded() {
    mTurn.endTestMode();
}

void WinMain::dropZoneArrived() {
    mTurn.nextRow();
}

ControlPreview *WinMain::controlPreview() {
    if (!App::instance().WinCtrlOpen)
        return nullptr;
    // The preview is drawn only into a window that exists; a step never opens one.
    wControle *w = wControle::existing();
    return w ? w->preview() : nullptr;
}

void WinMain::controlWindowOpened() {
    AffichageReponsA(false, !over(), false);
    JoueurTriche(false);
}

void WinMain::tickControlItem(bool on) {
    tick(OptionsControle(), on);
}

QString WinMain::levelName(qint16 level) const {
    const QAction *item = OptionsNiveau(level);
    return item ? item->text() : QString();
}

QStringList WinMain::pickAreaPlaces() const {
    return mCanvas->pickAreaPlaces();
}
