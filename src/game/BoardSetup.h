#pragma once
// Board set-up: a new game (state reset and secret), the whole board scene of a new or stored
// game, and the checks of the options that the menu ticks show. The scene is rebuilt from the
// game state alone; values that come from a saved game are checked before they index anything.
#include "platform/Picture.h"

#include <QtGlobal>
#include <optional>

class GameHost;
class TurnFlow;
struct GameState;

namespace BoardSetup {

// Rebuilds the board scene from the game state (WinMain::Initialisation): with NouvPartie, a new
// game first, whose secret TireComb decides (0 drawn, 1 the current row, 2 kept); without it,
// TireComb 3 keeps the pick-area pegs where they stand. Ends with the cheat indicator when due
// and the control window's preview.
void Initialisation(GameHost &host, TurnFlow &turn, bool NouvPartie, qint16 TireComb);

// Draws a new secret for the game's options (WinMain::TirageCombinaison), reporting what cannot
// be drawn.
void TirageCombinaison(GameState &game);

// The options as the menu ticks show them, each repaired with a box when out of range: the board
// (0: 4 holes, 1: 6 holes) and the colour count (0 to 3: 6 to 12 colours) as their item's index,
// and the level. The pawn set is repaired to the default set without a box.
int boardItem(GameState &game);
int colourItem(GameState &game);
void checkLevel(GameState &game);
void checkPawnSet(GameState &game);

// Starts reading the pictures that depend on the options (finish, pawn set, drop zone, key pegs),
// so that the set-up that follows finds them decoded. Unknown options are left to the set-up.
void PrefetchOptionPictures(const GameState &game);

// The board finish of a skin number; nothing, after a box, for an unknown one.
std::optional<PictureRef> skinBackdrop(qint16 noSkin);

} // namespace BoardSetup
