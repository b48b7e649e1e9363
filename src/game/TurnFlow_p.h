#pragma once
// Small helpers shared by the turn-flow and animation steps (not part of any public interface).
#include "platform/Sound.h"

#include <QtGlobal>

class wControle;

namespace TurnFlow {

// The board has rows 0 to 15 and positions (and key-peg slots) 0 to 5.
bool rowInRange(int row);
bool positionInRange(int position);
// The control window when it is open and has its preview picture; never creates it.
wControle *controlWindow();
// The last step of a chain: the idle flag set again and the menus refreshed.
void endChain();
// Stores the next step and starts TimerDoEv once; a negative period keeps the one in force.
void armStep(qint16 step, int periodMs = -1);
// Plays a game sound when sound effects are on.
void play(const SoundRef &sound);

} // namespace TurnFlow
