#pragma once
// Saved games between the player and the files: saving the game in progress to a chosen file, the
// question whether to save a game before a command replaces it, and a document handed over by the
// system.
#include "platform/FolderItem.h"

class App;
struct GameState;
struct WindowPlaces;

namespace SaveGame {

// Writes the game in progress, with the main window's places, as a saved game into file, replacing
// an existing file only once the new one is complete. A file that cannot be replaced (a folder, a
// FIFO, a read-only file) gets the "Remplacement impossible !" box; a failed write gets the
// writer's error box. On success the file becomes the current game file and the game has no
// unsaved moves. Returns true when saved.
bool saveAs(App &app, GameState &game, const WindowPlaces &window, const FolderItemRef &file);

// Offers to save the game in progress before a command replaces it (App::DiagSiPartEnCours).
// True: the caller stops.
bool askToSave(App &app, GameState &game, const WindowPlaces &window, bool unsaved);

// A document handed over by the system (App::EvOpDoc): kept during start-up, opened once the
// start-up is over (and the program idle) after the question whether to save the game. Of the
// documents handed over while one is being handled, only the last is kept, and opened next.
void openHandedOver(App &app, const FolderItemRef &item);

} // namespace SaveGame
