#include "board/DragCanvas.h"

// Stand-in until this part of the game is built; replaced by the real code.

void DragCanvas::VibrerCapotA(bool) {}
void DragCanvas::VibrerCapotB() {}
void DragCanvas::VibrerCapotC() {}
void DragCanvas::DeplacerCapotA(bool, bool) {}
void DragCanvas::DeplacerCapotB() {}
void DragCanvas::DeplacerCapotC() {}
void DragCanvas::DeplacerCapotD() {}
void DragCanvas::DeplacerDropZoneA() {}
void DragCanvas::DeplacerDropZoneB() {}
void DragCanvas::DeplacerDropZoneC() {}
