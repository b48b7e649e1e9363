#include "windows/wControle.h"

// Stand-in until this part of the game is built; replaced by the real code.

wControle::wControle() {}
wControle &wControle::instance() { static wControle *w = new wControle; return *w; }
wControle *wControle::existing() { return nullptr; }
void wControle::Show() {}
void wControle::Close() {}
void wControle::invalidate() {}
void wControle::RePosFenetr(bool, bool) {}
