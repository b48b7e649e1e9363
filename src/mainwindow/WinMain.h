#pragma once
// The main window and owner of the game: the game state and options, the board canvas, the
// update-check socket, the three single-shot timers, the menu bar and every command handler.
// The accessor WinMain::instance() stands for the program's `WinMain`. Its entry points keep the
// names of the turn flow's and the board set-up's routines and hand the work to game/; the timed
// steps of the turn flow's dispatcher (AffichageReponsB and C, TestFinDePartiB, EffEssEnCoursB and
// C) keep theirs on TurnFlow alone, and TirageCombinaison on BoardSetup.
#include "app/CloseRequest.h"
#include "app/MainWindowLink.h"
#include "app/ResetForTests.h"
#include "game/GameHost.h"
#include "game/TurnFlow.h"
#include "platform/Clock.h"
#include "platform/FolderItem.h"
#include "platform/Https.h"
#include "rules/GameState.h"
#include "rules/Steps.h"

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <span>

class DragCanvas;
class QAction;
class QLabel;
class QMenuBar;

class WinMain : public QMainWindow, public GameState, public ChainState, private GameHost, private MainWindowLink {
    Q_OBJECT
public:
    // The one main window, built (and its open event run) on first use.
    static WinMain &instance();
    // The live window, or null when none exists (never builds one).
    static WinMain *existing();

    // Controls.
    DragCanvas *CanvPlateau() const { return mCanvas; }
    HttpsSocket &SocketVerMaJ() { return *mSocket; }
    OneShotTimer &TimerVerMaJ() { return *mTimerVerMaJ; }
    OneShotTimer &TimerQuit() { return *mTimerQuit; }
    OneShotTimer &TimerDoEv() { return *mTimerDoEv; }
    QLabel *LabBlockUI(qint64 index) const;

    // Construction steps.
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CanvPlateau_Open(DragCanvas *canvas);

    // Update check (socket and timer handlers). The socket's events are bound at construction.
    void SocketVerMaJ_Error(qint64 code);
    void SocketVerMaJ_PageReceived(const QString &url, qint64 status, const HttpHeaders &headers,
                                   const QByteArray &content);
    void TimerVerMaJ_Action();
    // Starts the asynchronous GET of the version file and returns at once.
    void startUpdateRequest();

    void TimerQuit_Action();
    void TimerDoEv_Action();
    void LabBlockUI_Open(QLabel *label);
    bool LabBlockUI_MouseDown(QLabel *label, qint64 x, qint64 y);

    // Menu items, found by name (and index within a family).
    QAction *menuItem(const QString &name, int index = -1) const;
    QAction *AideMenu() const;
    QAction *AideAide() const;
    QAction *Options() const;
    QAction *OptionsVoirComb() const;
    QAction *OptionsControle() const;
    QAction *OptionPawn() const;
    QAction *OptionsPawn(qint64 index) const;
    QAction *OptionSkin() const;
    QAction *OptionsSkin(qint64 index) const;
    QAction *OptionsSfx() const;
    QAction *OptionNiveau() const;
    QAction *OptionsNiveau(qint64 index) const;
    QAction *OptionNbCouleurs() const;
    QAction *OptionsNbC(qint64 index) const;
    QAction *OptionPlateau() const;
    QAction *OptionsPlateau(qint64 index) const;
    QAction *Edition() const;
    QAction *ApplePrefs() const;
    QAction *AppleDon() const;
    QAction *AppleVMaJ() const;
    QAction *AppleApropos() const;
    QAction *EditCopiEss() const;
    QAction *EditEffEss() const;
    QAction *Fichier() const;
    QAction *FichierQuitter() const;
    QAction *FichierEnregistrerPartie() const;
    QAction *FichierOuvrirPartie() const;
    QAction *FichierNouvPartEssai() const;
    QAction *FichierNouvellePartie() const;
    void AddMenuHandlers();

    // Window events.
    bool Event_KeyDown(const QString &key);
    void Event_EnableMenuItems();
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    // Asks the window to close through Event_CancelClose, saying whether the application is
    // quitting (the quit item, the session ending); returns whether the window closed.
    bool requestClose(bool appQuitting) { return mClose.request(appQuitting); }
    void Event_Moved();
    void Event_Resized() { Event_Moved(); }

    // Menu command handlers (each returns True: handled).
    bool FichierNouvellePartie_Action();
    bool OptionsPlateau_Action(qint64 index);
    bool OptionsNbC_Action(qint64 index);
    bool OptionsNiveau_Action(qint64 index);
    bool AppleApropos_Action();
    bool AideAide_Action();
    bool OptionsControle_Action();
    bool OptionsVoirComb_Action();
    bool EditCopiEss_Action();
    bool OptionsSfx_Action();
    bool FichierEnregistrerPartie_Action();
    bool FichierOuvrirPartie_Action();
    bool AppleVMaJ_Action();
    bool EditEffEss_Action();
    bool OptionsSkin_Action(qint64 index);
    bool FichierNouvPartEssai_Action();
    bool OptionsPawn_Action(qint64 index);
    bool ApplePrefs_Action();
    bool AppleDon_Action();

    // Turn flow.
    bool AffichageReponsA(bool Valider, bool VoirCtrl, bool Abandon);
    void CopieEssai(bool RafraichCtrl);
    void JoueurTriche(bool Restaurer);
    void EnableMenuBoutons() override;
    void BtnValider();
    void BtnEffacer();

    // Board set-up.
    void Initialisation(bool NouvPartie, qint16 TireComb);
    void MajMenuOptions();
    void ChargerSkin();

    // Turn-flow steps.
    void EffEssEnCoursA();
    void TestFinDePartiA(bool Abandon);

    // Opens a saved game and rebuilds the board from it; a file that cannot be read gives a new game.
    void OuvrPartie(const FolderItemRef &file) override;
    // What a file written now keeps of the window: its place and its pick-area places.
    using MainWindowLink::windowPlaces;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend void ResetForTests::mainWindow();
    friend class WinMainTestAccess;
    WinMain();
    ~WinMain() override;

    // What the game commands share: the question whether to save the game in progress (true:
    // the command stops) and the three option families.
    bool askToSaveFirst();
    bool newGameWithOption(const QString &family, qint64 index, std::span<const qint16> values, qint16 &option);

    // What the board and the game ask of their owner.
    GameState &game() override { return *this; }
    const GameState &game() const override { return *this; }
    ChainState &chain() override { return *this; }
    OneShotTimer &stepTimer() override { return TimerDoEv(); }
    Gesture::Outcome gesture(const Gesture::Input &gesture) override;
    void gestureShown(const Gesture::Outcome &outcome) override;
    void testModeEnded() override;
    void dropZoneArrived() override;
    void boardFailed(const QString &failure) override;
    DragCanvas &board() override { return *mCanvas; }
    ControlPreview *controlPreview() override;
    QString levelName(qint16 level) const override;
    // What the application object asks of its main window.
    QRect contentGeometry() const override { return geometry(); }
    void setContentGeometry(const QRect &rect) override { setGeometry(rect); }
    QStringList pickAreaPlaces() const override;
    void bringToFront() override;
    QWidget *mainWidget() override { return this; }
    void controlWindowOpened() override;
    void tickControlItem(bool on) override;
    void carryQuitOn() override { TimerQuit().start(); }

    TurnFlow mTurn{*this};

    DragCanvas *mCanvas = nullptr;
    std::unique_ptr<HttpsSocket> mSocket;
    // The version file's address: the program's setting, unless a test serves the file itself.
    QString mVersionCheckUrl;
    std::unique_ptr<OneShotTimer> mTimerVerMaJ, mTimerQuit, mTimerDoEv;
    QList<QLabel *> mLabBlockUI;
    // The quit item's close request is part of quitting; the close box's is not.
    CloseRequest mClose{this};
};
