/*
 * Maps three game options to popup rows and back through the Game choice tables. On opening, rowOf
 * turns each stored value into a row. On confirmation, store turns the row into a value again, so
 * a popup's captions must stay in the order of its table. Both buttons write ReponseAlerte on the
 * main window's GameState before closing, so whoever showed the dialog can read the answer once it
 * is gone. gWinNouvPart holds the single live dialog and is emptied when a close is accepted or
 * the dialog is destroyed.
 */
#include "windows/WinNouvPart.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "rules/GameState.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so the accessors cannot return a
// dangling pointer.
QPointer<WinNouvPart> gWinNouvPart;

// The row of a value in its table, or -1 (no row) with a beep for a value outside it.
template <std::size_t N> int rowOf(const std::array<qint16, N> &values, qint16 value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    Fncts::Beep();
    // Given to setCurrentIndex, -1 clears the selection, which store later recognises as no choice
    // made.
    return -1;
}

// The value of the selected row, written to the option; no row leaves it, after a beep.
template <std::size_t N> void store(const std::array<qint16, N> &values, const QComboBox *popup, qint16 &option) {
    const int row = popup->currentIndex();
    // With a three-entry table, row 2 writes values[2], while row -1 or 3 beeps and leaves the
    // option as it was. The check must precede the cast, since -1 would become a huge index.
    if (row < 0 || row >= int(N)) {
        Fncts::Beep();
        return;
    }
    option = values[std::size_t(row)];
}

QComboBox *popup(QWidget *parent, const char *name, QRect bounds, const QStringList &rows) {
    auto *p = new QComboBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(bounds);
    p->addItems(rows);
    p->setCurrentIndex(0);
    return p;
}

QLabel *label(QWidget *parent, const char *name, QRect bounds, const QString &text) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace

WinNouvPart &WinNouvPart::instance() {
    // Opening runs only for a newly built dialog: calling this while one is live returns it with
    // the user's current selections untouched.
    return liveOrNew(gWinNouvPart, [](QWidget *parent) { return new WinNouvPart(parent); });
}

WinNouvPart *WinNouvPart::existing() {
    return gWinNouvPart.data();
}

WinNouvPart::WinNouvPart(QWidget *parent) : ModalDialog(QStringLiteral("WinNouvPart"), parent) {
    Layout();
    CreateControls();
}

WinNouvPart::~WinNouvPart() {
    // Deletion follows the close later, so a newer dialog may already be registered; the
    // comparison keeps this one from clearing it.
    if (gWinNouvPart == this)
        gWinNouvPart = nullptr;
}

void WinNouvPart::Layout() {
    applyLayout(Localisation::Btn_NouvPart(), QSize(260, 156));
}

void WinNouvPart::CreateControls() {
    // Captions follow the order of Game::BoardChoices, because only the row number links a caption
    // to its value. The next two popups depend in the same way on ColourChoices and LevelChoices.
    mPopupTypPlateau = popup(this, "PopupTypPlateau", QRect(120, 14, 120, 20),
                             {Localisation::Menu_OptPlat4trous(), Localisation::Menu_OptPlat6trous()});
    mPopupNbCouleurs = popup(this, "PopupNbCouleurs", QRect(180, 46, 60, 20),
                             {Localisation::Menu_OptionsNbC6(), Localisation::Menu_OptionsNbC8(),
                              Localisation::Menu_OptionsNbC10(), Localisation::Menu_OptionsNbC12()});
    mPopupNiveau = popup(
        this, "PopupNiveau", QRect(120, 78, 120, 20),
        {Localisation::Menu_OptNivDebutant(), Localisation::Menu_OptNivNormal(), Localisation::Menu_OptNivExpert()});

    mBoutonOui = new QPushButton(Localisation::Btn_NouvPart(), this);
    mBoutonOui->setObjectName(QStringLiteral("BoutonOui"));
    mBoutonOui->setGeometry(110, 116, 130, 20);
    mBoutonOui->setDefault(true);
    connect(mBoutonOui, &QPushButton::clicked, this, [this] { BoutonOui_Action(); });

    mBoutonNon = new QPushButton(Localisation::Btn_Annuler(), this);
    mBoutonNon->setObjectName(QStringLiteral("BoutonNon"));
    mBoutonNon->setGeometry(20, 116, 78, 20);
    // Dialog buttons are auto-default in Qt. Turning that off keeps Enter on BoutonOui even when
    // this button has the focus.
    mBoutonNon->setAutoDefault(false);
    connect(mBoutonNon, &QPushButton::clicked, this, [this] { BoutonNon_Action(); });

    mStaticText1 = label(this, "StaticText1", QRect(20, 13, 92, 20), Localisation::PopupMenu_Plateau());
    mStaticText2 = label(this, "StaticText2", QRect(20, 45, 152, 20), Localisation::PopupMenu_NbCouleurs());
    mStaticText3 = label(this, "StaticText3", QRect(20, 77, 92, 20), Localisation::PopupMenu_Niveau());

    setTabOrder(mPopupTypPlateau, mPopupNbCouleurs);
    setTabOrder(mPopupNbCouleurs, mPopupNiveau);
    setTabOrder(mPopupNiveau, mBoutonOui);
    setTabOrder(mBoutonOui, mBoutonNon);
    createBlockingLabel();
}

void WinNouvPart::Event_Open() {
    openingSteps(true);
    MajPopupMenu();
}

// Without a main window the popups stay on row 0, as popup() left them.
void WinNouvPart::MajPopupMenu() {
    MainWindowLink *main = App::mainWindow();
    if (!main)
        return;
    const GameState &g = main->game();
    mPopupTypPlateau->setCurrentIndex(rowOf(Game::BoardChoices, g.NbTrous));
    mPopupNbCouleurs->setCurrentIndex(rowOf(Game::ColourChoices, g.NbCouleurs));
    mPopupNiveau->setCurrentIndex(rowOf(Game::LevelChoices, g.NoNiveau));
}

void WinNouvPart::BoutonOui_Action() {
    if (MainWindowLink *main = App::mainWindow()) {
        GameState &g = main->game();
        // Each option by itself: one left without a row neither stops the others nor the answer.
        store(Game::BoardChoices, mPopupTypPlateau, g.NbTrous);
        store(Game::ColourChoices, mPopupNbCouleurs, g.NbCouleurs);
        store(Game::LevelChoices, mPopupNiveau, g.NoNiveau);
        g.ReponseAlerte = true;
    }
    // Must come last: it lifts the refusal to close, and the close ends the modal show.
    closeByButton();
}

void WinNouvPart::BoutonNon_Action() {
    if (MainWindowLink *main = App::mainWindow())
        main->game().ReponseAlerte = false;
    closeByButton();
}

// Escape arrives here through reject(). The inherited version would only beep; this one records
// the refusal and closes.
void WinNouvPart::cancelKey() {
    BoutonNon_Action();
}

// Runs as soon as the close is accepted, ahead of the deferred deletion, so instance() builds a
// fresh dialog instead of returning the closing one.
void WinNouvPart::forget() {
    if (gWinNouvPart == this)
        gWinNouvPart = nullptr;
}
