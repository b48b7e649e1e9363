#pragma once
// Copies between the program's live state (App's settings and the game) and the plain GameRecord
// that the file format reads and writes.
#include "rules/GameFile.h"

#include <QRect>

class App;
struct GameState;

namespace StoredState {

// Every setting and game value the files carry, as the program holds them now. The launch date
// text, the last game file's path and the pick-area places are left for the writer to fill.
// content is the main window's content area (its place and size are stored).
GameFile::GameRecord capture(const App &app, const GameState &game, const QRect &content);

// Puts back what the reader may have changed (the last game file and the window place excepted).
void adopt(const GameFile::GameRecord &r, App &app, GameState &game);

} // namespace StoredState
