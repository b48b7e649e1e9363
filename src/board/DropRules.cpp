#include "board/DragCanvas.h"

// Stand-in until this part of the game is built; replaced by the real code.

void DragCanvas::Event_MouseUp(qint64 x, qint64 y) { EvMouseUP(x, y); }
void DragCanvas::EvMouseUP(qint64, qint64) {}
void DragCanvas::PoussePions(qint16, qint16, qint16) {}
