#pragma once
// Copies between the program's live state (App and WinMain) and the plain GameRecord that the
// file format reads and writes.
#include "storage/GameFile.h"

class App;
class WinMain;

namespace StoredState {

// Every setting and game value the files carry, as the program holds them now. The launch date
// text, the last game file's path and the pick-area places are left for the writer to fill.
GameFile::GameRecord capture(const App &app, const WinMain &w);

// Puts back what the reader may have changed (the last game file and the window place excepted).
void adopt(const GameFile::GameRecord &r, App &app, WinMain &w);

} // namespace StoredState
