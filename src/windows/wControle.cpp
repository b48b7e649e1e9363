// Stand-in until this part of the game is built; replaced by the real code.
// Only what the start-up and the quit rely on is real: the window exists while open, its
// opening previews the row and marks the game, its close request follows the quit protocol,
// and it paints its preview. Placement is only logged.
#include "windows/wControle.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/StandIn.h"
#include "mainwindow/Menubar1.h"
#include "mainwindow/WinMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// Cleared as soon as a close is accepted, before the window is actually deleted.
QPointer<wControle> gControle;
} // namespace

wControle &wControle::instance() {
    if (!gControle) {
        // Registered before it opens: the preview of the opening draws into this window.
        gControle = new wControle(WinMain::existing());
        gControle->Event_Open();
    }
    return *gControle;
}

wControle *wControle::existing() {
    return gControle.data();
}

wControle::wControle(QWidget *parent) : QWidget(parent, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Contrôle"));
    setFixedSize(212, 78);
}

wControle::~wControle() {
    if (gControle == this)
        gControle = nullptr;
}

void wControle::Event_Open() {
    qCDebug(lcStandIn, "wControle.open");
    BufferWCtrl = QImage(172, 22, QImage::Format_ARGB32_Premultiplied);
    BufferWCtrl.fill(QColor(153, 153, 153));
    if (QAction *item = OptionsControle())
        item->setChecked(true);
    if (WinMain *w = WinMain::existing()) {
        w->AffichageReponsA(false, !(w->Gagne || w->Perdu), false);
        w->JoueurTriche(false);
    }
}

void wControle::Show() {
    qCDebug(lcStandIn, "wControle.Show");
    show();
}

void wControle::Close() {
    qCDebug(lcStandIn, "wControle.Close");
    mClosing = true;
    QPointer<wControle> self(this);
    close();
    if (self)
        self->mClosing = false;
}

void wControle::invalidate() {
    update();
}

void wControle::RePosFenetr(bool SuiviWMain, bool PosInit) {
    qCDebug(lcStandIn, "wControle.RePosFenetr(%s,%s)", SuiviWMain ? "true" : "false", PosInit ? "true" : "false");
}

bool wControle::Event_CancelClose(bool appQuitting) {
    App &app = App::instance();
    if (appQuitting && !app.DrapOkQuit) {
        // A quit asked before the main window accepted it: its protocol carries the quit on.
        if (WinMain *w = WinMain::existing())
            w->TimerQuit().start();
        return true;
    }
    if (!appQuitting && !Fncts::DrapMenu) {
        Fncts::Beep();
        return true;
    }
    app.WinCtrlOpen = false;
    if (QAction *item = OptionsControle())
        item->setChecked(false);
    Fncts::WAcrashWinClose(this);
    return false;
}

void wControle::closeEvent(QCloseEvent *event) {
    // The close box is spontaneous and Close() is the program's own; any other close request
    // comes from the application quitting.
    const bool appQuitting = !event->spontaneous() && !mClosing;
    if (Event_CancelClose(appQuitting)) {
        event->ignore();
        return;
    }
    event->accept();
    gControle = nullptr;
}

void wControle::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), QColor(153, 153, 153));
    p.drawImage(20, 20, BufferWCtrl);
}
