#pragma once
// Reading and writing the preferences file and saved games between the program and the disk: the
// settings of the application object and the game in progress go through the plain GameRecord of
// the file format. The reader and the writer report their own failures (beeps and boxes).
#include "platform/FolderItem.h"

class App;
struct GameState;
struct WindowPlaces;

namespace PrefsFile {

// Reads the preferences file (preferences true) or a saved game into the program. True only when
// the whole game was read and found sound; on false the callers start a new game with whatever
// options were read. The preferences also place the main window.
bool read(const FolderItemRef &file, bool preferences, App &app, GameState &game);

// Writes the preferences file (preferences true) or a saved game, with the main window's places
// (where the platform cannot tell the window's place, the one the preferences gave instead): the
// whole text is built in memory, then the file is replaced in one step. True only when the file
// was written.
bool write(const FolderItemRef &file, bool preferences, App &app, GameState &game, const WindowPlaces &window);

// The pick-area places of the board appended to the game's CoordPionsPioch, which must be empty
// (a box says so when it is not, and it is emptied first).
void capturePickArea(GameState &game, const QStringList &places);

} // namespace PrefsFile
