#include "app/Fncts.h"

// Stand-in until this part of the game is built; replaced by the real code.

QString Fncts::CoDec(const QString &text, const QString &, bool, int) { return text; }
