// The application object: one per run, holding the program settings and program-wide flags.
// It answers the application's open and open-document events and applies the sound volume and
// the stored main-window position; the preferences file itself is read and written in storage,
// on the game (and the main window's places) that the caller hands down.
#include "app/App.h"

#include "app/Fncts.h"
#include "app/MainWindowLink.h"
#include "app/ResetForTests.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "platform/Platform.h"
#include "rules/GameState.h"
#include "storage/PrefsFile.h"
#include "storage/SaveGame.h"

namespace {
// Kept outside the object's values: resetting the application object between tests must not
// forget a main window that still exists.
MainWindowLink *gMainWindow = nullptr;
} // namespace

App &App::instance() {
    static App app;
    return app;
}

void ResetForTests::application() {
    App::instance() = App();
}

QString App::ShortVersion() {
    return QString::fromLatin1(Settings::ShortVersion);
}

QString App::Copyright() {
    return QString::fromUtf8(Settings::Copyright);
}

App::App() {
    initProg = false;
    Constructor();
}

void App::Constructor() {}

void App::Event_Open() {
    // The preferences file and saved games are read and written in this encoding; it must be
    // set before the main window's open event reads the preferences.
    Fncts::DefAppEncod = QStringLiteral("UTF-8");
}

void App::Event_OpenDocument(const FolderItemRef &item) {
    EvOpDoc(item);
}

MainWindowLink *App::mainWindow() {
    return gMainWindow;
}

void App::setMainWindow(MainWindowLink *window) {
    gMainWindow = window;
}

bool App::PrefsLire(const FolderItemRef &file, bool preferences, GameState &game) {
    return PrefsFile::read(file, preferences, *this, game);
}

bool App::PrefsEcrire(const FolderItemRef &file, bool preferences, GameState &game, const WindowPlaces &window) {
    return PrefsFile::write(file, preferences, *this, game, window);
}

void App::CreerCoordPionsPioch(GameState &game, const QStringList &pickArea) {
    PrefsFile::capturePickArea(game, pickArea);
}

bool App::DiagSiPartEnCours(bool unsaved, GameState &game, const WindowPlaces &window) {
    return SaveGame::askToSave(*this, game, window, unsaved);
}

void App::EvOpDoc(const FolderItemRef &item) {
    SaveGame::openHandedOver(*this, item);
}

void App::DefVolSon() {
    using SoundAccessor = SoundRef (*)();
    static constexpr SoundAccessor sounds[] = {
        Resources::Glass,        Resources::RadioBeep_t,  Resources::Bravo,  Resources::Buzzer, Resources::Aaah_decuC,
        Resources::Enterprise_3, Resources::Enterprise_4, Resources::Whit,   Resources::Pouet,  Resources::Pong2003,
        Resources::Tic,          Resources::Diapo,        Resources::WindUp, Resources::He,     Resources::Good_Bad,
        Resources::Toiiing,      Resources::Beep3,        Resources::Zoum};
    for (SoundAccessor accessor : sounds) {
        // A sound that failed to load is never played, so it needs no volume.
        if (const SoundRef sound = accessor())
            sound->setVolume(VolSon);
    }
}

QPoint App::PlacedPosition(QSize screen, QSize window, qint16 left, qint16 top) {
    // A window partly off the screen or under the menu bar goes to the centre of the screen;
    // the centred place is truncated toward zero and not tested again.
    if (left < 0 || top < 38 || screen.width() < window.width() + left || screen.height() < window.height() + top) {
        left = qint16(int(double(screen.width() - window.width()) / 2));
        top = qint16(int(double(screen.height() - window.height()) / 2));
    }
    return QPoint(left, top);
}

void App::ReplaceWM(qint16 left, qint16 top) {
    StoredPlace = QPoint(left, top);
    // Placing the window must never build one.
    if (!gMainWindow)
        return;
    // Left and top are those of the window's content, as the main window stores them.
    const QRect content = gMainWindow->contentGeometry();
    const QPoint at = PlacedPosition(Platform::desktop().mainScreenSize(), content.size(), left, top);
    gMainWindow->setContentGeometry(QRect(at, content.size()));
}
