// The main window's construction: its design values, its controls and their bindings, the
// single-instance accessor and the canvas's open handler. The window owns its controls; the
// menu bar is the program's one bar, shared with the application object.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/BlockLabel.h"
#include "app/ResetForTests.h"
#include "app/Settings.h"
#include "board/DragCanvas.h"
#include "mainwindow/Menubar1.h"
#include "platform/Platform.h"
#include "rules/BoardGeometry.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

WinMain *gWinMain = nullptr;
// The clock on which the window installed its flush hook (compared by address only).
Clock *gHookedClock = nullptr;

} // namespace

WinMain &WinMain::instance() {
    if (!gWinMain) {
        // Registered before any open event runs: the handlers reach the window through here.
        gWinMain = new WinMain;
        WinMain *w = gWinMain;
        w->CanvPlateau_Open(w->mCanvas);
        if (QLabel *label = w->LabBlockUI(0))
            w->LabBlockUI_Open(label);
        // Without its buffer the board cannot be drawn: the failed preparation has already
        // reported and ended the program, so the start-up is not run.
        if (!w->mCanvas->bufferReady())
            return *w;
        w->Event_Open();
    }
    return *gWinMain;
}

WinMain *WinMain::existing() {
    return gWinMain;
}

void ResetForTests::mainWindow() {
    WinMain *w = gWinMain;
    gWinMain = nullptr;
    delete w;
}

WinMain::WinMain() {
    // The application object reaches its main window through this link while it exists.
    App::setMainWindow(this);
    Layout();
    CreateControls();
    AddMenuHandlers();
}

WinMain::~WinMain() {
    if (gWinMain == this)
        gWinMain = nullptr;
    if (App::mainWindow() == static_cast<MainWindowLink *>(this))
        App::setMainWindow(nullptr);
    // Timers stop and requests are abandoned before the window's members go away, so no action
    // or answer reaches a dead window.
    mSocket.reset();
    for (auto *t : {mTimerVerMaJ.get(), mTimerQuit.get(), mTimerDoEv.get()})
        if (t)
            t->stop();
    if (gHookedClock && gHookedClock == &Platform::clock())
        Platform::clock().setFlushHook(nullptr);
    gHookedClock = nullptr;
}

QLabel *WinMain::LabBlockUI(qint64 index) const {
    return mLabBlockUI.value(index);
}

void WinMain::Layout() {
    setMenuBar(Menubar1());
    setWindowTitle(QStringLiteral("Tessarin"));
    // A document window with close and minimise boxes, never resized nor maximised. The hints
    // are given in full: without CustomizeWindowHint the system adds its own, maximise among them.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(BoardGeometry::Width, BoardGeometry::Height);
}

void WinMain::CreateControls() {
    CreateControls0();
}

void WinMain::CreateControls0() {
    // The board canvas, at its design place until its open handler sizes it.
    mCanvas = new DragCanvas(this);
    mCanvas->setOwner(this);
    mCanvas->setObjectName(QStringLiteral("CanvPlateau"));
    mCanvas->setGeometry(40, 0, 100, 124);
    mCanvas->setFocusPolicy(Qt::NoFocus);
    mCanvas->setAttribute(Qt::WA_OpaquePaintEvent);
    setCentralWidget(mCanvas);

    // The update-check socket: its answers reach the window's two handlers.
    mSocket = std::make_unique<HttpsSocket>();
    mVersionCheckUrl = QString::fromLatin1(Settings::VersionCheckUrl);
    mSocket->PageReceived = [this](const QString &url, qint64 status, const HttpHeaders &headers,
                                   const QByteArray &content) {
        SocketVerMaJ_PageReceived(url, status, headers, content);
    };
    mSocket->Error = [this](qint64 code) { SocketVerMaJ_Error(code); };

    // The three single-shot timers, off, with their design periods.
    mTimerVerMaJ = Platform::clock().createTimer();
    mTimerVerMaJ->setPeriod(1);
    mTimerVerMaJ->setAction([this] { TimerVerMaJ_Action(); });
    mTimerQuit = Platform::clock().createTimer();
    mTimerQuit->setPeriod(10);
    mTimerQuit->setAction([this] { TimerQuit_Action(); });
    mTimerDoEv = Platform::clock().createTimer();
    mTimerDoEv->setPeriod(1);
    mTimerDoEv->setAction([this] { TimerDoEv_Action(); });

    // Element 0 of the input-blocking label set, hidden.
    mLabBlockUI.append(
        BlockLabel::Create(this, [this](QLabel *l, qint64 x, qint64 y) { return LabBlockUI_MouseDown(l, x, y); }));

    // Whatever a pause waits for, the board shows what was just drawn.
    Platform::clock().setFlushHook([this] {
        if (mCanvas && mCanvas->isVisible())
            mCanvas->repaint();
    });
    gHookedClock = &Platform::clock();
}

void WinMain::CanvPlateau_Open(DragCanvas *canvas) {
    // The board fills the client area; the window is as large as the board and cannot change.
    canvas->move(0, 0);
    canvas->setFixedSize(BoardGeometry::Width, BoardGeometry::Height);
    if (QLayout *l = layout()) {
        l->setSizeConstraint(QLayout::SetFixedSize);
        l->activate();
    }
    canvas->BringToFrontOnClick = true;
    canvas->maskHitValue = 128;
    // The start-up sets the board's cursor before the window shows: nothing to hold it back.
    canvas->holdCursorUntilShown();
    CanvPlateau()->PrepareBuffer();
}

void WinMain::LabBlockUI_Open(QLabel *label) {
    BlockLabel::Open(mLabBlockUI, label,
                     [this](QLabel *l, qint64 x, qint64 y) { return LabBlockUI_MouseDown(l, x, y); });
}

bool WinMain::LabBlockUI_MouseDown(QLabel *, qint64, qint64) {
    return BlockLabel::MouseDown();
}

void WinMain::bringToFront() {
    if (!isVisible())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
