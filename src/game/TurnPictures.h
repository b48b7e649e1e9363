#pragma once
// Pictures the turn flow builds anew at each use: key holes and key pegs, row holes and the pegs
// of the current pawn set, each a fresh picture with its own mask cut from the resource sheets.
// Also the drawing of such pictures into the control window's preview.
#include "platform/Picture.h"

#include <QImage>
#include <QString>

namespace TurnPictures {

PictureRef keyHole();
// Key peg of code v (0 white, 1 black).
PictureRef keyPeg(int v);
PictureRef rowHole();
// Peg of colour c in pawn set 0 to 3; another pawn set gives a beep, the internal error box
// naming the routine, and a blank picture.
PictureRef rowPeg(int pawnSet, int colour, const QString &routine);

// Draws the picture, masked, with its top-left corner at (x, y).
void drawInto(QImage &target, const PictureRef &pic, int x, int y);

} // namespace TurnPictures
