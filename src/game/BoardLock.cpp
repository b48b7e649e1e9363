#include "board/DragCanvas.h"

// Stand-in until this part of the game is built; replaced by the real code.

void DragCanvas::VerrouillerPlateau() {}
