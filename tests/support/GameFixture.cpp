/*
 * Drives a whole game through its real window with the platform fakes underneath. The constructor
 * resets the application and plays the about window of a first start; newGame() then sets the
 * options, initialises the board and forgets what was recorded. Mouse helpers turn board pixels
 * into widget positions and send the events synchronously, so their handlers have run on return.
 * The held buttons and the fake desktop's modifiers are kept in step with the events.
 */
#include "support/GameFixture.h"
#include "app/ResetForTests.h"

#include "mainwindow/Menubar1.h"
#include "windows/WinInfos.h"

#include <QMouseEvent>
#include <numeric>

GameFixture::GameFixture() {
    // The member tp is built before this body, so the fakes are already installed when the window
    // is made.
    ResetForTests::application();
    Fncts::DrapMenu = false;
    Fncts::AlertVerAjour = false;
    Fncts::TexteVerMaJ.clear();
    // A first start shows the about window: the player reads it and presses OK.
    tp.dialogs->modalPlayers.push_back(closeAboutWindow);
    // The first call builds the window, so the player for its modal dialog must be queued
    // beforehand.
    WinMain::instance();
    // Drops the player if no dialog used it, so that it cannot answer a later one.
    tp.dialogs->modalPlayers.clear();
    tp.dialogs->shown.clear();
}

void closeAboutWindow(QDialog &dialog) {
    // Any other dialog is rejected, since one left open would fail the test.
    if (auto *about = qobject_cast<WinInfos *>(&dialog))
        about->BoutonOk()->click();
    else
        dialog.reject();
}

GameFixture::~GameFixture() {
    // Runs before tp is destroyed, so the window goes while the fakes it uses are still installed.
    ResetForTests::mainWindow();
    ResetForTests::menuBar();
}

void GameFixture::newGame(const GameOptions &options) {
    WinMain &m = w();
    m.NbTrous = options.holes;
    m.NbCouleurs = options.colours;
    m.NoNiveau = options.level;
    m.NoTypPawn = options.pawnSet;
    m.NoSkin = options.skin;
    m.Sfx = options.sfx;
    m.TricheTest = false;
    m.CombConnue = false;
    App::instance().WinCtrlOpen = false;
    // Colour i stands at place i: 0, 1, 2 and so on.
    std::iota(m.CoulPions.begin(), m.CoulPions.end(), qint16(0));
    m.ChargerSkin();
    m.Initialisation(true, 0);
    // Set after Initialisation, whose own draw would otherwise replace it.
    if (options.secret)
        m.Combinaison = *options.secret;
    m.DebCoup = m.NoCoup;
    Fncts::DrapMenu = true;
    m.EnableMenuBoutons();
    // Last, so that the sounds and dialogs of the setup do not count.
    clearRecords();
}

void GameFixture::waitIdle(qint64 momentMs) {
    tp.clock->runUntilIdle();
    tp.clock->advance(momentMs);
}

void GameFixture::settle(qint64 momentMs) {
    waitIdle(momentMs);
    clearRecords();
}

void GameFixture::clearRecords() {
    tp.sound->clear();
    tp.clock->pauses.clear();
    tp.dialogs->shown.clear();
}

DragPicRef GameFixture::pickPeg(qint64 colour) const {
    const std::vector<DragPicRef> &pics = WinMain::instance().CanvPlateau()->pics();
    // Searched from the end, where the top-most pictures are; the test on x leaves out pegs of the
    // same colour on the board.
    for (auto it = pics.rbegin(); it != pics.rend(); ++it)
        if ((*it)->id == colour && (*it)->x >= BoardGeometry::PickLeft)
            return *it;
    return nullptr;
}

QPoint GameFixture::toWidget(int x, int y) const {
    // The canvas maps widget coordinates to board pixels; offscreen the scale is 1.
    const DragCanvas *c = WinMain::instance().CanvPlateau();
    // A canvas without a size counts as scale 1. At twice the board's width, x = 10 becomes 20.
    const double sx = c->width() > 0 ? c->width() / double(BoardGeometry::Width) : 1.0;
    const double sy = c->height() > 0 ? c->height() / double(BoardGeometry::Height) : 1.0;
    return QPoint(qRound(x * sx), qRound(y * sy));
}

static void send(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                 Qt::KeyboardModifiers mods) {
    QMouseEvent ev(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &ev);
}

void GameFixture::press(int x, int y, Qt::KeyboardModifiers mods, Qt::MouseButton b) {
    // The modifiers go both to the desktop and into the event, so code that reads either sees the
    // same keys.
    tp.desktop->modifiers = mods;
    // Kept so that the moves that follow report the button as held.
    mButtons = b;
    send(&canvas(), QEvent::MouseButtonPress, toWidget(x, y), b, mButtons, mods);
}

void GameFixture::moveTo(int x, int y, Qt::KeyboardModifiers mods) {
    tp.desktop->modifiers = mods;
    send(&canvas(), QEvent::MouseMove, toWidget(x, y), Qt::NoButton, mButtons, mods);
}

void GameFixture::release(int x, int y, Qt::KeyboardModifiers mods, Qt::MouseButton b) {
    tp.desktop->modifiers = mods;
    // Cleared before sending: a release event no longer lists its own button as held.
    mButtons = Qt::NoButton;
    send(&canvas(), QEvent::MouseButtonRelease, toWidget(x, y), b, mButtons, mods);
    tp.desktop->modifiers = Qt::NoModifier;
}

void GameFixture::drag(int x1, int y1, int x2, int y2, Qt::KeyboardModifiers mods) {
    press(x1, y1, mods);
    // The last step lands on the target: from 10 to 50 the moves go to 20, 30, 40 and 50.
    for (int i = 1; i <= 4; ++i)
        moveTo(x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4, mods);
    release(x2, y2, mods);
}

void GameFixture::click(int x, int y, Qt::KeyboardModifiers mods, Qt::MouseButton b) {
    press(x, y, mods, b);
    release(x, y, mods, b);
}

void GameFixture::doubleClick(int x, int y) {
    press(x, y);
    release(x, y);
    // Qt sends the second press as a double-click event in place of a press, so the held button is
    // set here by hand.
    mButtons = Qt::LeftButton;
    send(&canvas(), QEvent::MouseButtonDblClick, toWidget(x, y), Qt::LeftButton, mButtons, Qt::NoModifier);
    release(x, y);
}

void GameFixture::doubleClickPress(int x, int y) {
    tp.desktop->modifiers = Qt::NoModifier;
    // The button stays held until the test calls release().
    mButtons = Qt::LeftButton;
    send(&canvas(), QEvent::MouseButtonDblClick, toWidget(x, y), Qt::LeftButton, mButtons, Qt::NoModifier);
}

void GameFixture::leave() {
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(&canvas(), &ev);
}

void GameFixture::key(int qtKey, Qt::KeyboardModifiers mods) {
    tp.desktop->modifiers = mods;
    QTest::keyClick(&w(), Qt::Key(qtKey), mods);
    tp.desktop->modifiers = Qt::NoModifier;
}
