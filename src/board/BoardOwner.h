#pragma once
// What the board asks of whoever owns it (the main window): the game it shows and edits, the
// step chain that runs its animations, and what a release means beyond the board. The board
// reaches its owner through this interface only.
#include "platform/Sound.h"
#include "rules/GameState.h"
#include "rules/Steps.h"

class OneShotTimer;

class BoardOwner {
public:
    virtual ~BoardOwner() = default;

    // The game the board plays: the drop rules record the try in it, the press reads its row.
    virtual GameState &game() = 0;
    // The one step chain of the program, and the timer that runs its steps (TimerDoEv).
    virtual ChainState &chain() = 0;
    virtual OneShotTimer &stepTimer() = 0;
    // The idle flag changed: the menus follow it.
    virtual void EnableMenuBoutons() = 0;

    // The OK or erase button (its picture id) was released with the pointer still over it; the
    // game's DrapCopyCheck says whether a modifier came with the press.
    virtual void buttonReleased(qint64 id) = 0;
    // The try of the current row changed by hand, or test mode was switched: preview the row.
    virtual void rowChanged() = 0;
    // The hood was taken (test mode included): the game may be marked as cheated.
    virtual void hoodTaken() = 0;
    // The drop zone's slide reached the next row's place.
    virtual void dropZoneArrived() = 0;
    // The board has no usable buffer and cannot be drawn: the program must end.
    virtual void boardFailed() = 0;

    // Stores the next step and starts the step timer once; a negative period keeps the one in force.
    void armStep(Step step, int periodMs = -1);
    // The last step of a chain: the idle flag set again and the menus refreshed.
    void endChain();
    // Plays a game sound (given by its resource accessor) when sound effects are on.
    void playSfx(SoundRef (*sound)());
};
