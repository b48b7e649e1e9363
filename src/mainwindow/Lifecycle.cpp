// The main window's life cycle: the program start-up (its open event), the close and quit
// protocol with its timer, the control window following the main window, and the four keys that
// press the board's buttons. The preferences are written at most once, and only after a finished
// start-up; once a close has been accepted, the quit that follows is never refused.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "app/SingleInstance.h"
#include "board/DragCanvas.h"
#include "game/BoardSetup.h"
#include "platform/FirstPaint.h"
#include "platform/Platform.h"
#include "windows/WinInfos.h"
#include "windows/wControle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QSessionManager>
#include <QTextCursor>
#include <QTextEdit>
#include <utility>

namespace {

const QString kPrefsFileName = QStringLiteral("Tessarin Prefs.txt");
const QString kFallbackPrefsFolder = QStringLiteral("TessarinPrefs");

// The window whose start-up has begun. A close request before that can only come from a board
// whose off-screen buffer could not be made.
QPointer<WinMain> gOpenedWindow;

bool usable(const FolderItemRef &item) {
    return Fncts::PasNil_Existe_Alias(item, true);
}

// The user's preferences folder, else a folder beside the program; null when neither is known.
FolderItemRef choosePrefsFolder() {
    const QString systemPath = Platform::desktop().preferencesFolder();
    if (!systemPath.isEmpty()) {
        const FolderItemRef folder = FolderItem::fromPath(systemPath);
        // A fresh account may not have its configuration folder yet.
        if (!folder->exists())
            folder->createAsFolder();
        if (usable(folder))
            return folder;
    }
    const FolderItemRef program = FolderItem::fromPath(Platform::desktop().programFolder());
    if (!program)
        return nullptr;
    const FolderItemRef folder = program->child(kFallbackPrefsFolder);
    // Whether this worked is judged by the caller, like the user's folder.
    if (!folder->exists())
        folder->createAsFolder();
    return folder;
}

// The automatic check runs on the first launch of a later calendar day. Both dates are taken
// from the local clock, so the day turns at local midnight.
bool updateCheckDue(const App &app) {
    if (!app.AutoCheckUpdt)
        return false;
    if (!app.DateDuJour.isValid() || !app.DateDerLaunch.isValid())
        return false;
    return app.DateDerLaunch.toLocalTime().date().daysTo(app.DateDuJour.toLocalTime().date()) > 0;
}

// The about window turned into the donation reminder: the request, under a larger title line.
void showDonationReminder() {
    WinInfos &infos = WinInfos::instance();
    const QString title = Localisation::Btn_FaireDon();
    QString request = Localisation::Infos_Text_Don();
    request.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    infos.TexteInfo()->setPlainText(title + QStringLiteral("\n\n") + request);

    QTextCursor cursor(infos.TexteInfo()->document());
    cursor.setPosition(0);
    cursor.setPosition(int(title.size()), QTextCursor::KeepAnchor);
    // Two sizes larger than the text area's (whose sizes are in pixels, like the window's design).
    QFont larger = infos.TexteInfo()->font();
    larger.setPixelSize(larger.pixelSize() + 2);
    larger.setBold(true);
    larger.setUnderline(true);
    QTextCharFormat format;
    format.setFont(larger, QTextCharFormat::FontPropertiesSpecifiedOnly);
    cursor.mergeCharFormat(format);
    cursor.setPosition(0);
    infos.TexteInfo()->setTextCursor(cursor);

    infos.BevButtDejDon()->setVisible(true);
    infos.ShowModal();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Start-up

void WinMain::Event_Open() {
    gOpenedWindow = this;
    App &app = App::instance();

    app.DrapOkQuit = false;
    app.DateDuJour = Platform::clock().now();
    app.DateDuJour = Fncts::MemeDate(app.DateDuJour);
    // Qt paints every widget through a back buffer: the canvas needs no switch for it.
    TimerDoEv().setPeriod(10);
    Fncts::DrapMenu = false;
    app.OpEnCours = false;
    DrapCopyCheck = false;
    TricheTest = false;

    // Logging out of the desktop asks the application to quit.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
            if (!App::instance().DrapOkQuit)
                requestClose(true);
        });

    app.DossierPref = choosePrefsFolder();
    if (!usable(app.DossierPref)) {
        // Without a folder for its preferences the program ends, reading and writing nothing.
        // The box's own loop would hear later launches: none is told its documents were taken.
        SingleInstance::ProgramQuits();
        app.ExitCode = EXIT_FAILURE;
        Fncts::Beep();
        Fncts::MsgBox(QStringList{QStringLiteral("Error !"), QStringLiteral("Please contact the authors."), QString(),
                                  QStringLiteral("Impossible to create the Preferences folder.")}
                          .join(QLatin1Char('\n')));
        Fncts::DrapMenu = true;
        requestClose(false);
        return;
    }

    const bool prefsRead = app.PrefsLire(app.DossierPref->child(kPrefsFileName), true, *this);
    BoardSetup::PrefetchOptionPictures(*this);
    app.DefVolSon();
    MajMenuOptions();
    Initialisation(!prefsRead, 0);

    Fncts::DrapMenu = true;
    EnableMenuBoutons();
    DebCoup = (Gagne || Perdu) ? NoCoup : 0;

    // The board exists: the control window previews its current row as it opens.
    if (app.WinCtrlOpen)
        wControle::instance().Show();
    show();
    // The audio output opens, and the sounds are decoded, on the output's own thread once the
    // board is on screen: nothing of it holds the window back.
    runAfterFirstPaint(CanvPlateau(), [] { Platform::sound().prepare(); });
    if (!prefsRead)
        WinInfos::instance().ShowModal();
    else if (!app.DejaDonne)
        showDonationReminder();

    app.initProg = true;

    if (updateCheckDue(app)) {
        // The automatic check speaks only of a newer version.
        Fncts::AlertVerAjour = false;
        startUpdateRequest();
    } else {
        Fncts::AlertVerAjour = true;
    }

    // A document handed over during the start-up is opened now.
    app.EvOpDoc(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Close and quit

bool WinMain::Event_CancelClose(bool appQuitting) {
    App &app = App::instance();
    if (app.DrapOkQuit) {
        if (!appQuitting)
            Fncts::InternalError(QStringLiteral("The application should be quitting!"));
        Fncts::WAcrashWinClose(this);
        return false;
    }
    if (appQuitting) {
        // The timer turns the quit into a close of this window, which runs the protocol below.
        TimerQuit().start();
        return true;
    }
    if (!Fncts::DrapMenu) {
        Fncts::Beep();
        return true;
    }
    // From here on a later launch is told nothing that would never open.
    SingleInstance::ProgramQuits();
    // The game in progress lives in the preferences file; a failed write is reported by the
    // writer and does not stop the quit.
    if (app.initProg && app.DossierPref)
        app.PrefsEcrire(app.DossierPref->child(kPrefsFileName), true, *this, windowPlaces());
    app.DrapOkQuit = true;
    Fncts::DrapMenu = false;
    // No menu shortcut may run a command in the last moments.
    EnableMenuBoutons();
    TimerQuit().start();
    return true;
}

void WinMain::TimerQuit_Action() {
    if (App::instance().DrapOkQuit) {
        // Every close request from here on is part of the quit, and is accepted.
        mClose.quitFromNowOn();
        if (wControle *ctrl = wControle::existing())
            ctrl->requestClose(true);
        Platform::desktop().quit(App::instance().ExitCode);
    } else {
        requestClose(false);
    }
}

void WinMain::boardFailed(const QString &failure) {
    // The board is made before the start-up, so the close below is that of a window whose
    // start-up never ran: it ends the program with a failure code. The program stops listening
    // before the report, whose box's own loop would hear later launches.
    SingleInstance::ProgramQuits();
    Fncts::InternalError(failure);
    close();
}

void WinMain::closeEvent(QCloseEvent *event) {
    if (gOpenedWindow != this) {
        // The board's buffer could not be made, so the start-up never ran: the program ends
        // at once and keeps nothing. The event loop may not run yet, so the quit waits for it.
        App::instance().DrapOkQuit = true;
        App::instance().ExitCode = EXIT_FAILURE;
        SingleInstance::ProgramQuits();
        mClose.quitFromNowOn();
        event->accept();
        QMetaObject::invokeMethod(
            qApp, [] { Platform::desktop().quit(App::instance().ExitCode); }, Qt::QueuedConnection);
        return;
    }
    if (Event_CancelClose(mClose.quitting()))
        event->ignore();
    else
        event->accept();
}

// ---------------------------------------------------------------------------------------------
// Window moves

void WinMain::Event_Moved() {
    const App &app = App::instance();
    // Only an open control window follows: a move never opens one (that would mark the game).
    if (!app.initProg || !app.WinCtrlOpen)
        return;
    if (wControle *ctrl = wControle::existing())
        ctrl->RePosFenetr(true, false);
}

void WinMain::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void WinMain::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

// ---------------------------------------------------------------------------------------------
// Keyboard

bool WinMain::Event_KeyDown(const QString &key) {
    App &app = App::instance();
    if (!app.initProg || !Fncts::DrapMenu)
        return true;
    if (app.OpEnCours) {
        Fncts::Beep();
        return true;
    }

    const char16_t k = key.size() == 1 ? key.at(0).unicode() : 0;
    const bool ok = k == 13 || k == 3;
    const bool erase = k == 8 || k == 127;
    if (!ok && !erase)
        return true;
    const qint64 id = ok ? PicId::OkButton : PicId::EraseButton;

    DrapCopyCheck =
        (Platform::desktop().keyboardModifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) != 0;

    if (!CanvPlateau()->ShowButtonPress(id, PauseTicks::ButtonLook)) {
        Fncts::InternalError(QStringLiteral("KeyDown, ImgDrag = Nil !"));
        DrapCopyCheck = false;
        return true;
    }
    mTurn.pressButton(id);
    return true;
}

void WinMain::keyPressEvent(QKeyEvent *event) {
    QString key;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        // A modifier or lock key alone types nothing: it is no key press of the game, not even a
        // refused one (Shift taken mid-drag must not beep).
        event->accept();
        return;
    case Qt::Key_Return:
        key = QChar(13);
        break;
    case Qt::Key_Enter:
        key = QChar(3);
        break;
    case Qt::Key_Backspace:
        key = QChar(8);
        break;
    case Qt::Key_Delete:
        key = QChar(127);
        break;
    default:
        key = event->text().left(1);
        // Only the four keys themselves press a button, not a letter combination typing their
        // control character (Ctrl+M, Ctrl+H ...).
        if (key == QChar(13) || key == QChar(3) || key == QChar(8) || key == QChar(127))
            key.clear();
        break;
    }
    Event_KeyDown(key);
    // Every key is handled here, whether it does something or not.
    event->accept();
}
