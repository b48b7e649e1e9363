/*
 * Arms and ends the step chain through the accessors each owner implements.
 */
#include "board/BoardOwner.h"

#include "app/Fncts.h"
#include "platform/Clock.h"

void BoardOwner::armStep(Step step, int periodMs) {
    chain().ThrNo = qint16(step);
    if (periodMs >= 0)
        stepTimer().setPeriod(periodMs);
    stepTimer().start();
}

void BoardOwner::endChain() {
    Fncts::GiveBoardBack();
    EnableMenuBoutons();
}

// With effects off the accessor itself is not called, so no sound is fetched.
void BoardOwner::playSfx(SoundRef (*sound)()) {
    if (game().Sfx)
        Fncts::PlayT(sound(), false);
}
