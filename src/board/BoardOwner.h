#pragma once
// What the board asks of whoever owns it (the main window): the game it shows, the step chain that
// runs its animations, and what its gestures mean. The board reads the game and never writes it:
// it reports each gesture in board pixels, its owner judges and applies it and answers with the
// outcome, which the board then shows on its pictures. The board reaches its owner through this
// interface only.
#include "platform/Sound.h"
#include "rules/GameState.h"
#include "rules/Gesture.h"
#include "rules/Steps.h"

#include <QString>

class OneShotTimer;

class BoardOwner {
public:
    virtual ~BoardOwner() = default;

    // The game the board plays, to read (the current row, test mode, sound effects...).
    virtual const GameState &game() const = 0;
    // The one step chain of the program, and the timer that runs its steps (TimerDoEv).
    virtual ChainState &chain() = 0;
    virtual OneShotTimer &stepTimer() = 0;
    // The idle flag changed: the menus follow it.
    virtual void EnableMenuBoutons() = 0;

    // What a gesture means: the owner judges it, applies it to the game (the try, the ticks, test
    // mode, the copy flag, a board button's action) and answers; the board shows the rest.
    virtual Gesture::Outcome gesture(const Gesture::Input &gesture) = 0;
    // The board shows that outcome now (a peg's drop, the hood taken): the owner previews a changed
    // row and marks a game whose hood was taken.
    virtual void gestureShown(const Gesture::Outcome &outcome) = 0;
    // The hood sequence put the test-mode hood back over the secret: test mode is over.
    virtual void testModeEnded() = 0;
    // The drop zone's slide reached the next row's place.
    virtual void dropZoneArrived() = 0;
    // The board has no usable buffer and cannot be drawn (failure says why, for the report): the
    // program must end, and ending it is the owner's.
    virtual void boardFailed(const QString &failure) = 0;

    // Stores the next step and starts the step timer once; a negative period keeps the one in force.
    void armStep(Step step, int periodMs = -1);
    // The last step of a chain: the idle flag set again and the menus refreshed.
    void endChain();
    // Plays a game sound (given by its resource accessor) when sound effects are on.
    void playSfx(SoundRef (*sound)());
};
