#pragma once
// The turn flow: the step-chain dispatcher, the scoring of a try and the display of its key pegs,
// the end-of-game test, the board's two buttons with the row erase and the row copy they start,
// cheat marking, and the board's gestures applied to the game: of the code that answers the
// board, only this writes the player's try, the ticks, test mode and the copy flag. It works on the
// game state and the board through its host (the main window, whose routines of the same names
// are its entry points); every timed step runs from TimerDoEv, and the idle flag stays False from
// the start of a chain until its last step.
#include "rules/Gesture.h"

#include <QtGlobal>

class GameHost;

class TurnFlow {
public:
    explicit TurnFlow(GameHost &host) : mHost(host) {}

    // Runs the step stored in the chain state (TimerDoEv's action).
    void TimerDoEv_Action();

    // Scoring and key pegs.
    bool AffichageReponsA(bool Valider, bool VoirCtrl, bool Abandon);
    void AffichageReponsB(bool Valider, bool VoirCtrl, bool Abandon, qint16 NoFiche);
    void AffichageReponsC(bool Valider, bool VoirCtrl, bool Abandon, qint16 NoFiche);
    // End of game.
    void TestFinDePartiA(bool Abandon);
    void TestFinDePartiB();
    // The drop zone reached the next row: the row advances, then the copy or the preview.
    void nextRow();

    // The board's buttons (a click or a key): OK validates; erase erases the row, or copies the
    // previous try when the game's DrapCopyCheck says a modifier came with it.
    void pressButton(qint64 id);
    void BtnValider();
    void BtnEffacer();
    void EffEssEnCoursA();
    void EffEssEnCoursB();
    void EffEssEnCoursC();
    void CopieEssai(bool RafraichCtrl);

    // Cheat marking: a fresh act (Restaurer false) or the indicator of a rebuilt board.
    void JoueurTriche(bool Restaurer);

    // A gesture on the board: judged by the rules, applied to the game (a board button's action
    // included), and its outcome handed back for the board to show.
    Gesture::Outcome gesture(const Gesture::Input &in);
    // The board shows the outcome: a changed row is previewed, a taken hood marks the game.
    void gestureShown(const Gesture::Outcome &outcome);
    // The hood is back over the secret: test mode is over.
    void endTestMode();

    // Sets up a new game with the options as they stand, takes the idle flag and shakes the hood.
    void startNewGame();

private:
    // Starts a new game after a finished one and shakes the hood.
    void newGameFromButton();
    // Removes the peg standing at the hole of position p in row r.
    void removePegAt(int p, int r, qint16 code, const QString &routine);
    // In test mode the hood is kept above the pegs just changed.
    void hoodToFront(const QString &routine);

    GameHost &mHost;
};
