#pragma once
// Picture makers of the board set-up: each board picture is a new picture of its own size with
// its resource image and mask drawn in, so a picture never shares pixels with a resource.
// The hood's level name uses the platform's default sans-serif font, measured on the picture.
#include "platform/Picture.h"

#include <QFont>
#include <QString>

namespace BoardSetup {

// Board height in board pixels, whatever the widget's scale on screen.
constexpr int BoardHeight = 456;
constexpr int HoodWidth = 165, HoodHeight = 60;
constexpr int HoodTextBaseline = 42;
constexpr int HoodTextWrap = 114;

// A w x h picture holding image (or its region at (sx, sy)) and mask (its region at (mx, my)).
// A missing resource leaves its part blank: white image, transparent mask.
PictureRef compose(int w, int h, const PictureRef &image, const PictureRef &mask, int sx = 0, int sy = 0, int mx = 0,
                   int my = 0);

// The peg of colour c in pawn set 0 to 3; a blank peg for any other set (the caller reports it).
PictureRef pegPicture(int colour, int pawnSet);
// A key peg: 1 black, 0 white.
PictureRef keyPegPicture(int code);

// The hood's text settings and the left edge of a centred text on the hood picture.
QFont hoodFont();
int hoodTextLeft(const QString &text);
// The hood: Capot with the level's name written over it, mask CapotMasque alone.
PictureRef hoodPicture(const QString &levelName);

} // namespace BoardSetup
