#pragma once
// The board's pictures, made from the resources: each is a new picture of its own size with its
// resource image and mask drawn in, so a picture never shares pixels with a resource. The set-up
// and the turn flow use the same makers, so a peg added during play matches one laid out by a new
// game. The finishes' backdrops and the pawn sets' sheets of pegs are one table each, in the order
// of their option families. The hood's level name uses the platform's default sans-serif font,
// measured on the picture.
#include "platform/Picture.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace BoardPictures {

constexpr int HoodTextBaseline = 42;
constexpr int HoodTextWrap = 114;

// A w x h picture holding image (or its region at (sx, sy)) and mask (its region at (mx, my)).
// A missing resource leaves its part blank: white image, transparent mask.
PictureRef compose(int w, int h, const PictureRef &image, const PictureRef &mask, int sx = 0, int sy = 0, int mx = 0,
                   int my = 0);

// The backdrop of a board finish; null for a number that is no finish.
PictureRef finishBackdrop(int finish);
// The resource names of a finish's backdrop and of a pawn set's sheet and mask, to read them
// ahead; nothing for a number that is no finish or pawn set.
QStringList optionPictureNames(int finish, int pawnSet);

// The peg of colour c in a pawn set; a blank peg for any other set (the caller reports it).
PictureRef pegPicture(int colour, int pawnSet);
// The same, for a routine that reports another pawn set: a beep, the internal error box naming
// the routine, and the blank peg.
PictureRef rowPeg(int pawnSet, int colour, const QString &routine);
// A key peg: 1 black, 0 white.
PictureRef keyPegPicture(int code);
// The empty holes of a row and of a key-peg slot.
PictureRef pegHole();
PictureRef keyHole();
// The drop zone of a 4- or 6-hole board (null when no picture can be made).
PictureRef dropZone(bool fourHoles);
// The OK and erase buttons, and the cheat and known-combination indicators.
PictureRef okButton();
PictureRef eraseButton();
PictureRef cheatIndicator();
PictureRef knownCombIndicator();

// The hood's text settings and the left edge of a centred text on the hood picture.
QFont hoodFont();
int hoodTextLeft(const QString &text);
// The hood: Capot with the level's name written over it, mask CapotMasque alone.
PictureRef hoodPicture(const QString &levelName);

} // namespace BoardPictures
