#pragma once
// Reaches the control window's preview picture, for the tests that read its pixels, and that mark
// it beforehand to see whether a step drew into it.
#include "windows/wControle.h"

class wControleTestAccess {
public:
    static QImage &picture(wControle &w) { return w.BufferWCtrl; }
};
