#pragma once
// The application object: the program settings and program-wide flags, one object for the run.
// The accessor App::instance() stands for the program's `App`.
#include "app/ResetForTests.h"
#include "platform/FolderItem.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdlib>

class MainWindowLink;
struct GameState;
struct WindowPlaces;

class App {
public:
    static App &instance();

    // Properties, in their declared order.
    FolderItemRef FichPartie;   // the game last saved or opened
    bool initProg = false;      // start-up finished
    FolderItemRef DossierPref;  // folder of the preferences file
    bool OpEnCours = false;     // a board mouse operation is in progress
    bool WinCtrlOpen = false;   // the control window is open
    bool AutoCheckUpdt = false; // check for a new version at start-up
    QDateTime DateDuJour;       // this launch (invalid = none)
    QDateTime DateDerLaunch;    // the previous launch (invalid = none)
    bool DejaDonne = false;     // the player already donated
    qint16 VolSon = 0;          // volume of every sound, 0 to 100
    bool DrapOkQuit = false;    // quitting has been accepted

    // Version data.
    static QString ShortVersion(); // the project's version, major.minor.patch
    static QString Copyright();

    // Platform events.
    void Event_Open();
    void Event_OpenDocument(const FolderItemRef &item);

    // The main window while it exists (it registers itself), else null.
    static MainWindowLink *mainWindow();
    static void setMainWindow(MainWindowLink *window);

    // Preferences file and saved games (the work is in storage). The caller hands down the game
    // and, for a file that may be written, the main window's places; reading the preferences file
    // also places the main window.
    bool PrefsLire(const FolderItemRef &file, bool preferences, GameState &game);
    bool PrefsEcrire(const FolderItemRef &file, bool preferences, GameState &game, const WindowPlaces &window);
    bool DiagSiPartEnCours(bool unsaved, GameState &game, const WindowPlaces &window);
    void CreerCoordPionsPioch(GameState &game, const QStringList &pickArea);
    void EvOpDoc(const FolderItemRef &item);

    // Sound volume applied to every sound resource.
    void DefVolSon();

    // Places the main window at a stored position, or centres it with -1, -1.
    void ReplaceWM(qint16 left, qint16 top);
    // Where ReplaceWM puts a window of that size on a screen of that size.
    static QPoint PlacedPosition(QSize screen, QSize window, qint16 left, qint16 top);

    // Document handed over by the system and not yet opened (one at a time).
    FolderItemRef pendingDocument;

    // The main window's place as the preferences file gave it to ReplaceWM (-1, -1: none, the
    // window was centred). Where the platform cannot tell the window's place, the files keep this one.
    QPoint StoredPlace{-1, -1};

    // The program's exit code: a failure once an error it cannot go on with ends it, so that a
    // script or a desktop that started it does not take the end for a success.
    int ExitCode = EXIT_SUCCESS;

private:
    friend void ResetForTests::application();
    App();
    void Constructor();
};
